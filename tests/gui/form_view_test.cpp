// The view of a small demo form: input reaches the handlers, the handlers' changes reach
// the widgets, timers tick, and the window follows the form's geometry, region and
// close rules. Saves a screenshot of the window into the build folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <functional>
#include <string>
#include <vector>

#include "gui/form_view.h"
#include "gui/pixmap_widget.h"
#include "ui/form.h"
#include "ui/geometry.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/picture_box.h"
#include "ui/text_box.h"
#include "ui/timer.h"

namespace velloro::gui {
namespace {

class DemoForm : public ui::Form {
  public:
    explicit DemoForm(const std::string& picture) : Form("demo") {
        SetCaption("Velloro demo");
        Move(1500, 1500, 6000, 4500);  // 400 x 300 pixels at (100, 100)
        banner.Move(0, 0, 6000, 900);
        banner.SetPicture(picture);
        badge.Move(4500, 150, 900, 600);
        badge.SetPicture(picture);
        badge.SetStretch(true);
        title.Move(300, 1200, 4500, 450);
        title.SetCaption("Ready");
        title.SetToolTip("status");
        clicks.SetVisible(false);
        clicks.SetText("0");
        clock.SetInterval(30);
        clock.SetEnabled(false);

        banner.Click = [this] { banner_Click(); };
        banner.MouseDown = [this](const ui::MouseEventArgs& e) { last_press = e; };
        clock.Tick = [this] { clock_Timer(); };
        Resize = [this] { Form_Resize(); };
        QueryUnload = [this](bool& cancel, ui::CloseReason) { cancel = keep_open; };
    }

    void banner_Click() {
        clicks.SetText(std::to_string(std::stoi(clicks.Text()) + 1));
        title.SetCaption("Clicked " + clicks.Text());
        title.Move(600, 2400, 3000, 600);
        title.SetFontUnderline(true);
        badge.SetVisible(false);
        clock.SetEnabled(true);
    }
    void clock_Timer() {
        ++ticks;
        if (ticks == 3) {
            clock.SetEnabled(false);
            title.SetCaption(title.Caption() + ", 3 ticks");
        }
    }
    void Form_Resize() {
        ++resizes;
        SetRegion(ui::WindowRegion{0, 0, ui::TwipsToPixels(Width()) + 1,
                                   ui::TwipsToPixels(Height()) + 1, 16, 16});
    }

    ui::PictureBox& banner = Add<ui::PictureBox>("banner");
    ui::Image& badge = Add<ui::Image>("badge", banner);
    ui::Label& title = Add<ui::Label>("title");
    ui::TextBox& clicks = Add<ui::TextBox>("clicks");
    ui::Timer& clock = Add<ui::Timer>("clock");

    ui::MouseEventArgs last_press;
    int ticks = 0;
    int resizes = 0;
    bool keep_open = false;
};

class FormViewTest : public ::testing::Test {
  protected:
    FormViewTest() {
        QImage image(400, 60, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.fillRect(image.rect(), QColor(30, 60, 120));
        painter.fillRect(QRect(0, 40, 400, 20), QColor(240, 160, 20));
        painter.end();
        picture = (folder.path() + "/topbg.bmp").toStdString();
        image.save(QString::fromStdString(picture));
    }

    template <class W>
    W& Widget(const char* name) {
        QWidget* widget = view.WidgetOf(name);
        EXPECT_NE(widget, nullptr) << name;
        return *static_cast<W*>(widget);
    }

    QTemporaryDir folder;
    std::string picture;
    DemoForm form{""};
    FormView view{form};
};

TEST_F(FormViewTest, ClickReachesTheHandlerAndItsChangesReachTheWidgets) {
    form.banner.SetPicture(picture);
    form.badge.SetPicture(picture);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view.Window()));

    auto& title = Widget<QLabel>("title");
    EXPECT_EQ(title.geometry(), QRect(20, 80, 300, 30));
    EXPECT_EQ(title.text(), "Ready");
    EXPECT_EQ(title.toolTip(), "status");
    EXPECT_TRUE(Widget<PixmapWidget>("banner").HasPicture());
    EXPECT_TRUE(Widget<PixmapWidget>("badge").isVisible());
    EXPECT_FALSE(Widget<QLineEdit>("clicks").isVisible());
    EXPECT_EQ(Widget<QLineEdit>("clicks").text(), "0");

    QTest::mouseClick(&Widget<QWidget>("banner"), Qt::LeftButton, Qt::ShiftModifier,
                      QPoint(10, 20));

    EXPECT_EQ(form.clicks.Text(), "1");
    EXPECT_EQ(form.last_press, (ui::MouseEventArgs{ui::kLeftButton, ui::kShiftKey, 150, 300}));
    EXPECT_EQ(title.text(), "Clicked 1");
    EXPECT_EQ(title.geometry(), QRect(40, 160, 200, 40));  // twips / 15
    EXPECT_TRUE(title.font().underline());
    EXPECT_FALSE(Widget<PixmapWidget>("badge").isVisible());
    EXPECT_EQ(Widget<QLineEdit>("clicks").text(), "1");

    QTRY_COMPARE_WITH_TIMEOUT(form.ticks, 3, 5000);
    EXPECT_EQ(title.text(), "Clicked 1, 3 ticks");
    QTest::qWait(150);  // the timer stopped itself: no further ticks
    EXPECT_EQ(form.ticks, 3);

    const QString shot = QStringLiteral(VELLORO_GUI_TEST_OUTPUT_DIR "/demo_form.png");
    ASSERT_TRUE(view.Window().grab().save(shot));
}

TEST_F(FormViewTest, WindowFollowsTheFormAndReportsItsSizeBack) {
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view.Window()));
    QTRY_COMPARE(view.Window().geometry(), QRect(100, 100, 400, 300));
    QTRY_VERIFY(form.resizes >= 1);  // the first show resizes

    // The region of the resize handler cuts the corners.
    EXPECT_FALSE(view.Window().mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(view.Window().mask().contains(QPoint(200, 150)));

    const int resizes = form.resizes;
    form.Move(3000, 1500, 9000, 6000);
    QTRY_COMPARE(view.Window().geometry(), QRect(200, 100, 600, 400));
    QTRY_VERIFY(form.resizes > resizes);
    EXPECT_EQ(form.Width(), 9000);
    EXPECT_EQ(form.Left(), 3000);
    EXPECT_TRUE(view.Window().mask().contains(QPoint(590, 390)));
}

TEST_F(FormViewTest, ClosingTheWindowAsksTheForm) {
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view.Window()));

    form.keep_open = true;
    view.Window().close();
    EXPECT_TRUE(view.Window().isVisible());
    EXPECT_TRUE(form.IsLoaded());

    form.keep_open = false;
    view.Window().close();
    EXPECT_FALSE(view.Window().isVisible());
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(form.IsLoaded());
}

// A strip with two buttons on it, as the transport row lies on the strip under the video:
// every control records the events it receives.
class RowForm : public ui::Form {
  public:
    RowForm() : Form("row") {
        Move(1500, 1500, 6000, 3000);  // 400 x 200 pixels
        strip.Move(0, 0, 6000, 3000);
        knob.Move(300, 300, 1500, 1500);    // 100 x 100 pixels at (20, 20)
        track.Move(3000, 300, 1500, 1500);  // 100 x 100 pixels at (200, 20)
        for (ui::PictureBox* control : {&strip, &knob, &track}) {
            control->MouseDown = [this, control](const ui::MouseEventArgs&) {
                Record(*control, "down");
            };
            control->MouseMove = [this, control](const ui::MouseEventArgs& e) {
                Record(*control, "move" + std::to_string(e.button));
                if (control == &knob && e.button == ui::kLeftButton && e.x > 2250) {
                    release_capture();  // a drag past its end lets go of the pointer
                }
            };
            control->MouseUp = [this, control](const ui::MouseEventArgs&) {
                Record(*control, "up");
            };
            control->Click = [this, control] { Record(*control, "click"); };
        }
    }
    void Record(const ui::Control& control, const std::string& what) {
        received.push_back(control.Name() + ":" + what);
    }

    ui::PictureBox& strip = Add<ui::PictureBox>("strip");
    ui::PictureBox& knob = Add<ui::PictureBox>("knob", strip);
    ui::PictureBox& track = Add<ui::PictureBox>("track", strip);
    std::vector<std::string> received;
    std::function<void()> release_capture;
};

TEST(FormViewInputTest, EachEventReachesOnlyTheControlThatHoldsThePointer) {
    RowForm form;
    FormView view(form);
    form.release_capture = [&view] { view.ReleaseMouseCapture(); };
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view.Window()));
    // Through the window system's input path, as real input arrives.
    QWindow* window = view.Window().windowHandle();
    using Strings = std::vector<std::string>;

    // Over a control: the control only, never the strip it lies on.
    QTest::mouseMove(window, QPoint(50, 50));
    QTRY_VERIFY(!form.received.empty());
    EXPECT_EQ(form.received, Strings{"knob:move0"});
    form.received.clear();
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(250, 50));
    EXPECT_EQ(form.received, (Strings{"track:move0", "track:down", "track:up", "track:click"}));
    form.received.clear();
    QTest::mouseMove(window, QPoint(150, 150));
    QTRY_VERIFY(!form.received.empty());
    EXPECT_EQ(form.received, Strings{"strip:move0"});

    // A pressed control keeps the pointer while it is dragged off it...
    form.received.clear();
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseMove(window, QPoint(130, 50));
    // ...until its handler lets go (past x = 150 in the knob): from then on the moves and
    // the release go to what lies under the pointer, and the release is no click.
    QTest::mouseMove(window, QPoint(190, 50));
    QTest::mouseMove(window, QPoint(170, 50));
    QTest::mouseMove(window, QPoint(250, 50));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(250, 50));
    EXPECT_EQ(form.received, (Strings{"knob:move0", "knob:down", "knob:move1", "knob:move1",
                                      "strip:move1", "track:move1", "track:up"}));
}

}  // namespace
}  // namespace velloro::gui
