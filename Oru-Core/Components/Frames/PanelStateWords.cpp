/*
 * Keeps one text display per area and finds it again by its object name, so no state is held
 * outside the widgets themselves. Show makes it for the first words that are not empty, together
 * with a filter that follows the area's resizes; later calls change its text, place and
 * visibility. Shown reads the same display back.
 */
#include "Oru-Core/Components/Frames/PanelStateWords.h"

#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"

#include <QEvent>

namespace PanelStateWords
{
namespace
{
constexpr int kMargin = 8;

cTextDisplay* Find(const QWidget* area)
{
    // Only direct children count, so the words of an area nested in this one are not taken for its
    // own.
    return area ? area->findChild<cTextDisplay*>(QLatin1String(kObjectName), Qt::FindDirectChildrenOnly) : nullptr;
}

// The area's face: all of it but the title band of a titled panel.
QRect Face(const QWidget* area)
{
    QRect face = area->rect();
    const auto* panel = dynamic_cast<const cStyledPanel*>(area);
    if (panel && panel->IsTitleShown() && !panel->GetTitle().isEmpty())
    {
        // Moves the top edge alone: a 200 by 100 panel with a title of 20 leaves 184 by 64 inside
        // the margins.
        face.setTop(panel->GetTitleHeight());
    }
    return face.adjusted(kMargin, kMargin, -kMargin, -kMargin);
}

// Keeps the words on the area's face when the area is resized (an area in a layout gets its size late).
class cFaceKeeper : public QObject
{
public:
    // As a child of the text, the filter is deleted with it, and Qt then drops it from the area.
    cFaceKeeper(QWidget* area, cTextDisplay* text)
        : QObject(text)
        , mArea(area)
        , mText(text)
    {
        area->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == mArea && event->type() == QEvent::Resize)
        {
            mText->setGeometry(Face(mArea));
        }
        return false;
    }

private:
    QWidget* mArea;
    cTextDisplay* mText;
};
} // namespace

cTextDisplay* Show(QWidget* area, const QString& words)
{
    if (!area)
    {
        return nullptr;
    }
    cTextDisplay* text = Find(area);
    if (!text)
    {
        if (words.isEmpty())
        {
            return nullptr;
        }
        text = new cTextDisplay(QString(), SharedTextStyle(TEXT_STYLE_SWISS_BLACK_CONDENSED_16_MID_GREY), area);
        text->setObjectName(QLatin1String(kObjectName));
        text->SetAlignment(Qt::AlignCenter);
        text->SetTextFlags(Qt::TextWordWrap);
        new cFaceKeeper(area, text);
    }
    text->SetText(words);
    // Placed on each call, as the title band can change without a resize.
    text->setGeometry(Face(area));
    text->setVisible(!words.isEmpty());
    if (!words.isEmpty())
    {
        text->raise();
    }
    return text;
}

QString Shown(const QWidget* area)
{
    const cTextDisplay* text = Find(area);
    // isHidden looks at the text's own state; isVisible would also be false while the page around
    // it is hidden.
    return text && !text->isHidden() ? text->GetText() : QString();
}
} // namespace PanelStateWords
