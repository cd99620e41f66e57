#pragma once
// The demo site's generated pages: the main page, a series' episode list, the "hot" page
// over the video area and the text adverts. Each keeps the page contract the player relies
// on (reelnet links, the elements "urlinput" and "allid", the advert markers). Pages are
// UTF-8 HTML; transport and encoding are the routes' business.

#include <string>

#include "demo/server/catalog.h"

namespace velloro::demo {

// "/indexcs.html": every series with its episode links, the continuous-play switch, the
// element "urlinput" (list text of the series under the pointer, the first one at load)
// and the element "allid".
std::string mainPage(const Catalog& catalog, const std::string& host);

// "/CsplayList.asp?name_id=N": the episode list of one series for the narrow now-playing
// pane, with its list text in "urlinput". An unknown id gives a short notice and an empty
// "urlinput".
std::string seriesPage(const Catalog& catalog, const std::string& host, int seriesId);

// "/cshot.html": today's picks over the video area; each poster starts episode 1.
std::string hotPage(const Catalog& catalog, const std::string& host);

// "/ad/text.html": six adverts "caption$address" between "<!--adstar-->" and
// "<!--adend-->", separated by "$$$" and CR LF.
std::string textAdvertPage(const std::string& host);

}  // namespace velloro::demo
