#pragma once
// The one-line text advert under the video: six adverts (caption "$" address, joined
// by "$$$") fetched once at load into `textad`, shown one after another in `playacad`
// by the `TextAdTime` ticks, five seconds each, the sixth for ten; `textadurl` keeps the
// address of the one shown. Advert text that is missing, "0" or not six entries turns
// the timer off for the rest of the run. Ticks before the text has arrived wait for it.

#include "player/form/form1.h"

namespace velloro {

class TextAdverts {
  public:
    explicit TextAdverts(Form1& form);

    void TextAdTime_Timer();

  private:
    Form1& form_;
};

}  // namespace velloro
