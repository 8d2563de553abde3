// The tables and list rows on the whole engine: a scene-safes table with its headers and flat scroll bars, scrolled
// part way by a drag; the list rows of libraries, shows, scenes (stored ones ticked, one highlighted), a cue list
// with its dustbins and USB audio files with their states; and a scroll area.

#include "Gallery.h"

#include "Common/Audio/Scenes/OruPatchManager.h"
#include "Common/Audio/Scenes/PatchManager.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Lists/CustomScrollBar.h"
#include "Oru-Core/Components/Lists/ListItemPainters.h"
#include "Oru-Core/Components/Lists/ListboxWidget.h"
#include "Oru-Core/Components/Lists/TableView.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/UIModel/Model/PatchIntermediate.h"
#include "Oru-Core/UIModel/Storage/Show.h"
#include "kit/RecordingListener.h"
#include "kit/ScreensEngineFixture.h"

#include <QLabel>
#include <QMouseEvent>
#include <QStandardItemModel>

namespace
{
// Builds one left-button event at a point in the widget's own coordinates and delivers it through
// sendEvent, so the widget has handled it by the time the call returns. A drag is a press, one or
// more moves and a release, sent in that order to the viewport.
void Mouse(QWidget* widget, QEvent::Type type, const QPoint& point)
{
    // The last button argument is the set of buttons still down after the event: left during the
    // press and the moves, none once released.
    QMouseEvent event(type, point, widget->mapToGlobal(point), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Answers the audio rows' questions with fixed paths. They must match the file names given to the
// rows in ListRows letter for letter, or a row loses its state.
class cAudioPage : public cUSBAudioFileOwner
{
public:
    QString GetRecordingFilePath() const override { return "/media/usb/Rec 002.wav"; }
    QString GetPlayingFilePath() const override { return "/media/usb/Walk-in.wav"; }
    QString GetPausedFilePath() const override { return "/media/usb/Interval.wav"; }
};

class TablesGallery : public cScreensEngineFixture
{
protected:
    // The caption sits 16 pixels above the list, so the rectangle passed in must leave that room
    // above it. The list is a child of the form and goes when the form is deleted.
    cListboxWidget* List(QWidget* form, const QRect& place, const QString& caption)
    {
        Gallery::Caption(form, caption, place.x(), place.y() - 16, place.width());
        auto* list = new cListboxWidget(form);
        list->setGeometry(place);
        return list;
    }
};
} // namespace

// The scene-safes table: 40 rows of channels, five safe columns, the recall-filter header with its icons; a drag
// has scrolled it down.
TEST_F(TablesGallery, SceneSafesTable)
{
    QWidget* form = Gallery::NewForm(QStringLiteral("Table view with headers and scroll bars"), QSize(720, 420));
    // The model lives on the stack and the view only points to it, so the form is deleted before
    // the test ends.
    QStandardItemModel model(40, 5);
    const char* const columns[] = {"Fader", "Mute", "Pan", "EQ", "Dynamics"};
    for (int c = 0; c < 5; ++c)
    {
        // Header data is a two-entry list rather than a plain string: the text, then a "1" or "0"
        // flag. Columns 0, 2 and 4 get "1" here, and every row header gets "0".
        model.setHeaderData(c, Qt::Horizontal, QStringList{columns[c], c % 2 == 0 ? "1" : "0"}, Qt::DisplayRole);
    }
    for (int r = 0; r < 40; ++r)
    {
        model.setHeaderData(r, Qt::Vertical, QStringList{QStringLiteral("Ip %1").arg(r + 1), "0"}, Qt::DisplayRole);
        for (int c = 0; c < 5; ++c)
        {
            // Spreads the safe cells diagonally: row 0 has them in columns 0 and 3, row 1 in
            // column 2, row 2 in columns 1 and 4.
            auto* item = new QStandardItem((r + c) % 3 == 0 ? QStringLiteral("Safe") : QString());
            item->setForeground(QColor(230, 230, 230));
            item->setTextAlignment(Qt::AlignCenter);
            // The model takes ownership of the item.
            model.setItem(r, c, item);
        }
    }
    auto* table = new cTableView(form);
    table->setHorizontalHeader(new cCustomHeader(true, Qt::Horizontal, table));
    table->setVerticalHeader(new cCustomHeader(false, Qt::Vertical, table));
    table->setModel(&model);
    // The fixed sizes apply to the headers installed at this moment, so they come after the custom
    // headers have replaced the default ones.
    table->horizontalHeader()->setFixedHeight(40);
    table->verticalHeader()->setFixedWidth(80);
    table->setHorizontalScrollBar(new cCustomScrollBar(table, true, 35, 15, 18));
    table->setVerticalScrollBar(new cCustomScrollBar(table, false, 35, 15, 18));
    table->setStyleSheet(QStringLiteral("QTableView { background: rgb(30,31,34); gridline-color: rgb(70,72,76); }"
                                       "QHeaderView { background: rgb(30,31,34); }"));
    table->setGeometry(20, 40, 680, 360);
    form->show();
    // Lets the table lay itself out, as the scroll bars have no usable range for the drag until
    // then.
    QApplication::processEvents();
    Mouse(table->viewport(), QEvent::MouseButtonPress, QPoint(200, 250));
    for (int i = 1; i <= 6; ++i)
    {
        // The pointer climbs in steps of 30, from 220 down to 70, which pulls later rows into
        // view. The release is at 70 too, so it adds no movement.
        Mouse(table->viewport(), QEvent::MouseMove, QPoint(200, 250 - 30 * i));
    }
    Mouse(table->viewport(), QEvent::MouseButtonRelease, QPoint(200, 70));
    // Asks only that the table left the top, not for an exact distance.
    EXPECT_GT(table->verticalScrollBar()->value(), 0);
    EXPECT_FALSE(Gallery::Save(*form, QStringLiteral("SceneSafesTable")).isEmpty());
    delete form;
}

// Every kind of row in its list box: libraries (factory, user, USB stick, with their types), shows, scenes 1 to 6
// (1, 3 and 4 stored, 3 highlighted), a cue list and USB audio files recording, playing and paused.
TEST_F(TablesGallery, ListRows)
{
    // Scenes stored and named through the screens' live copy of the scenes, as the scene page does.
    cPatchIntermediate* scenes = mHolder->GetPatchIntermediate();
    const auto settleScenes = [this] { return SettleScenes(); };
    ASSERT_TRUE(settleScenes());
    // These numbers count from 1, while the row indexes further down count from 0: scene 3 is the
    // row with index 2. Each store is settled before the next begins.
    for (UWORD scene : {1, 3, 4})
    {
        scenes->StorePatch(scene);
        ASSERT_TRUE(settleScenes());
    }
    scenes->SetPatchName(3, QStringLiteral("Band on"));
    ASSERT_TRUE(settleScenes());
    EXPECT_TRUE(scenes->IsPatchAllocated(3));

    QWidget* form = Gallery::NewForm(QStringLiteral("List rows"), QSize(760, 560));
    cListboxWidget* libraries = List(form, QRect(20, 56, 230, 220), QStringLiteral("Libraries"));
    libraries->AddItem(new cLibraryListWidgetPainter(sLibraryKey("Vocal Comp", LIBRARY_LOCATION_FACTORY, "COMP"), true));
    libraries->AddItem(new cLibraryListWidgetPainter(sLibraryKey("Kick Gate", LIBRARY_LOCATION_USER, "GATE"), true));
    libraries->AddItem(new cLibraryListWidgetPainter(sLibraryKey("Guest", LIBRARY_LOCATION_USB, "COMP"), true));
    libraries->SetSelectedIndex(1);

    // The rows keep the address they are given, so the shows are static and the loop below binds
    // by reference; a copy per pass would leave the pointers dangling.
    static cShow shows[] = {cShow(QFileInfo("/tmp/Default.tar.bz2"), SHOW_LOCATION_FACTORY),
                            cShow(QFileInfo("/tmp/Sunday Service.tar.bz2"), SHOW_LOCATION_USER),
                            cShow(QFileInfo("/tmp/Touring.tar.bz2"), SHOW_LOCATION_USB)};
    cListboxWidget* showList = List(form, QRect(265, 56, 230, 220), QStringLiteral("Shows"));
    for (const cShow& show : shows)
    {
        showList->AddItem(new cShowListWidgetPainter(&show));
    }

    cListboxWidget* sceneList = List(form, QRect(510, 56, 230, 220), QStringLiteral("Scenes"));
    for (UWORD index = 0; index < 6; ++index)
    {
        auto* row = new cSceneListWidgetPainter(index, sceneList);
        row->SetHighlighted(index == 2);
        sceneList->AddItem(row);
    }

    cListboxWidget* cue = List(form, QRect(20, 316, 350, 220), QStringLiteral("Cue list"));
    for (UWORD index : {2, 0, 3})
    {
        // The count is read before the row is added, so it is the row's own position: scene
        // indexes 2, 0 and 3 get positions 0, 1 and 2.
        cue->AddItem(new cSceneListWidgetPainterWithDelete(index, static_cast<UWORD>(cue->GetItemCount()), cue));
    }
    static cAudioPage page;
    cListboxWidget* audio = List(form, QRect(390, 316, 350, 220), QStringLiteral("USB audio files"));
    // The first three files match the page's recording, playing and paused paths; the fourth
    // matches none and shows a row without a state.
    for (const char* file : {"/media/usb/Rec 002.wav", "/media/usb/Walk-in.wav", "/media/usb/Interval.wav",
                             "/media/usb/Encore.wav"})
    {
        audio->AddItem(new cUSBAudioFileListWidgetPainter(QFileInfo(file), &page));
    }
    EXPECT_FALSE(Gallery::Save(*form, QStringLiteral("ListRows")).isEmpty());
    delete form;
}

// A scroll area over wide content, dragged part way to the right, with the flat horizontal bar below.
TEST_F(TablesGallery, ScrollArea)
{
    QWidget* form = Gallery::NewForm(QStringLiteral("Scroll area and scroll bar"), QSize(560, 190));
    auto* area = new cScrollArea(form);
    area->setGeometry(20, 40, 520, 110);
    // Hides the area's own bar, which still keeps the range and value that the separate bar below
    // copies.
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setStyleSheet(QStringLiteral("background: rgb(30,31,34);"));
    auto* content = new QWidget;
    // Sixteen tiles at a pitch of 100 fill the width exactly: the last starts at 1510 and ends at
    // 1600.
    content->setFixedSize(1600, 100);
    for (int i = 0; i < 16; ++i)
    {
        auto* tile = new cStyledPanel(content);
        tile->SetStyle(3);
        tile->setGeometry(10 + i * 100, 10, 90, 80);
        auto* name = new cTextDisplay(QStringLiteral("Preset %1").arg(i + 1),
                                      SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_12_WHITE), tile);
        name->SetAlignment(Qt::AlignCenter);
        name->setGeometry(0, 0, 90, 80);
    }
    area->setWidget(content);
    auto* bar = new cCustomScrollBar(form, true, 25, 12, 4);
    bar->setGeometry(20, 155, 520, 20);
    // The link runs one way, from the area to the bar; moving the flat bar would not scroll the
    // area.
    QObject::connect(area->horizontalScrollBar(), &QScrollBar::rangeChanged, bar, &QScrollBar::setRange);
    QObject::connect(area->horizontalScrollBar(), &QScrollBar::valueChanged, bar, &QScrollBar::setValue);
    form->show();
    QApplication::processEvents();
    // The range must be in place before the drag, because a scroll bar clamps its value to its
    // range.
    bar->setRange(area->horizontalScrollBar()->minimum(), area->horizontalScrollBar()->maximum());
    Mouse(area->viewport(), QEvent::MouseButtonPress, QPoint(400, 50));
    Mouse(area->viewport(), QEvent::MouseMove, QPoint(100, 50));
    Mouse(area->viewport(), QEvent::MouseButtonRelease, QPoint(100, 50));
    // The drag from 400 to 100 moves the content 300 pixels, one for one. The view is at most 520
    // wide over 1600, so the range reaches at least 1080 and does not cut this short.
    EXPECT_EQ(area->horizontalScrollBar()->value(), 300);
    EXPECT_FALSE(Gallery::Save(*form, QStringLiteral("ScrollArea")).isEmpty());
    delete form;
}
