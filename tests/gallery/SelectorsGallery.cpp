// The selectors and date pieces on the whole engine: the drop-down closed, open and disabled, the delay-units
// forms of the input and the PAFL pages bound to "Delay Settings", the channel picker valid and marked, the month
// calendar and the clock.

#include "Gallery.h"

#include "Oru-Core/Components/Frames/CalendarWidget.h"
#include "Oru-Core/Components/Frames/ClockWidget.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Managers/UINameColourManager.h"
#include "Oru-Core/TouchScreen/Forms/ChannelSelectForm.h"
#include "Oru-Core/TouchScreen/Forms/DelayUnitsForm.h"
#include "kit/FormBindings.h"
#include "kit/RecordingListener.h"
#include "kit/ScreensEngineFixture.h"

#include <QMouseEvent>

namespace
{
class SelectorsGallery : public cScreensEngineFixture
{
protected:
    void Press(QWidget* widget)
    {
        QMouseEvent event(QEvent::MouseButtonPress, QPoint(5, 5), widget->mapToGlobal(QPoint(5, 5)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
};
} // namespace

// Three drop-downs on a page: closed, pressed (its open look), disabled; and a fourth with its list open over the
// page on the shade.
TEST_F(SelectorsGallery, ListSelection)
{
    const char* const units[] = {"Milliseconds (ms)", "Metres (m)", "Feet (ft)", "Samples (S)"};
    const QRect places[] = {QRect(40, 60, 170, 25), QRect(240, 60, 170, 25), QRect(440, 60, 170, 25),
                            QRect(40, 140, 200, 35)};
    std::vector<cListSelectionWidget*> selectors;
    for (const QRect& place : places)
    {
        auto* selector = new cListSelectionWidget(mForm);
        selector->setGeometry(place);
        for (const char* unit : units)
        {
            selector->AddItemNoRefresh(QString::fromLatin1(unit), false);
        }
        selector->UpdateList();
        selector->SetCurrentIndex(1);
        selector->show();
        selectors.push_back(selector);
    }
    Press(selectors[1]);
    selectors[2]->setEnabled(false);
    selectors[3]->OpenPopup();
    EXPECT_FALSE(Gallery::Save(*mWindow, QStringLiteral("ListSelection")).isEmpty());
}

// The input page's form (metres chosen elsewhere, so the temperature can be set) and the PAFL page's one.
TEST_F(SelectorsGallery, DelayUnits)
{
    cRecordingListener screen("Screen", 2);
    screen.Send(Router()->FindObject("Delay Settings")->GetHandle(), cDelayUnitsForm::kMixUnits, {2});
    Drain();
    QWidget* form = Gallery::NewForm(QStringLiteral("Delay units: input page, PAFL page"), QSize(500, 290));
    auto* input = new cDelayUnitsForm(mHolder, cDelayUnitsForm::KIND_INPUT, form);
    input->move(10, 30);
    auto* pafl = new cDelayUnitsForm(mHolder, cDelayUnitsForm::KIND_PAFL, form);
    pafl->move(260, 30);
    ASSERT_TRUE(Settle());
    input->GetInputUnits()->SetCurrentIndex(1);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(FormBindings::Problems().empty());
    EXPECT_FALSE(Gallery::Save(*form, QStringLiteral("DelayUnits")).isEmpty());
    delete form;
}

// The picker of a soft-key page: input 4 named "Vocal" in colour 5, and a picker of a matrix the mixer
// configuration does not have (the red cross).
TEST_F(SelectorsGallery, ChannelSelect)
{
    mHolder->GetNameColourManager()->SetName(sChannelStripKey{STRIP_INPUT, 3}, "Vocal");
    mHolder->GetNameColourManager()->SetLCDBacklightColour(sChannelStripKey{STRIP_INPUT, 3},
                                                           static_cast<eLCDBacklightColours>(5));
    ASSERT_TRUE(Settle());
    QWidget* form = Gallery::NewForm(QStringLiteral("Channel select: an input, and a pick the mixer has not"),
                                     QSize(720, 180));
    const eChannelStripType types[] = {STRIP_INPUT, STRIP_MONO_GROUP, STRIP_MONO_MATRIX, STRIP_DCA};
    const sChannelPickerContext picker = sChannelPickerContext::OfHolder(mHolder);
    auto* valid = new cChannelSelectForm(picker, mForm, "Gallery Channel", form);
    valid->move(20, 40);
    valid->SetAvailableTypes(types, 4, QStringLiteral("Channel Type"));
    valid->SetSelectedChannelStripKey(sChannelStripKey{STRIP_INPUT, 3});
    auto* missing = new cChannelSelectForm(picker, mForm, "Gallery Missing", form);
    missing->move(380, 40);
    missing->SetAvailableTypes(types, 4, QStringLiteral("Send From"));
    missing->SetSelectedChannelStripKey(sChannelStripKey{STRIP_MONO_MATRIX, 7});
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(valid->IsSelectionValid());
    EXPECT_FALSE(missing->IsSelectionValid());
    EXPECT_FALSE(Gallery::Save(*form, QStringLiteral("ChannelSelect")).isEmpty());
    delete form;
}

namespace
{
class cGalleryClock : public cClockWidget
{
public:
    using cClockWidget::cClockWidget;

protected:
    QTime CurrentTime() const override { return QTime(21, 9, 42); }
};
} // namespace

// A month with a range: the 15th selected, the days after the 24th out of range; the clock at 21:09:42.
TEST_F(SelectorsGallery, CalendarAndClock)
{
    QWidget* form = Gallery::NewForm(QStringLiteral("Calendar and clock"), QSize(700, 440));
    auto* calendar = new cCalendarWidget(form);
    calendar->setGeometry(20, 40, 420, 380);
    calendar->SetSelectedDate(QDate(2024, 6, 15));
    calendar->SetMaximumDate(QDate(2024, 6, 24));
    calendar->SetCurrentPage(2024, 5);
    calendar->SetCurrentPage(2024, 6);
    auto* clock = new cGalleryClock(form);
    clock->move(465, 60);
    clock->UpdateTime();
    EXPECT_FALSE(Gallery::Save(*form, QStringLiteral("CalendarAndClock")).isEmpty());
    delete form;
}
