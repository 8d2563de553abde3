/*
 * Builds a fixed 800 x 564 page from a table of rows, then styles the panel and icon that the rows
 * created. The getters find widgets by their row names, so they work only once the constructor has
 * made mRows.
 */
#include "Oru-Core/TouchScreen/Forms/SurfaceLockPopup.h"

#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/FormRows.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Core/Components/Pictures/ImageManager.h"
#include "Oru-Core/Components/Pictures/ImageWidget.h"
#include "Oru-Core/TouchScreen/Forms/FormRowHelpers.h"

#include <QImage>

namespace
{
using namespace FormRow;

// The background fills the popup, the panel fills the background within 5 pixels.
const sFormRow kRows[] = {
    Made("mBackgroundImage", nullptr, 0, 0, 800, 564, &MakeBackgroundImage),
    Panel("mMainPanel", "mBackgroundImage", 5, 5, 790, 554, 8),
    Switch("mUnlockButton", "mMainPanel", 305, 262, 180, 30, LED_AMBER_STYLE, "Unlock Surface"),
    Image("mUnlockIcon", "mUnlockButton", 10, 9, 12, 12, nullptr, FORM_ROW_TRANSPARENT),
};
// The button sits in the middle of the panel: 305 + 180 / 2 = 395 = 790 / 2 across, and 262 + 30 /
// 2 = 277 = 554 / 2 down.
const sFormRowTable kTable = Table("Surface Lock", "cSurfaceLockPopup", kRows);
} // namespace

cSurfaceLockPopup::cSurfaceLockPopup(QWidget* owner)
    : QWidget(owner)
    , mOwner(owner)
{
    cImageManager::Instance();
    if (objectName().isEmpty())
    {
        setObjectName(QStringLiteral("cSurfaceLockPopup"));
    }
    resize(800, 564);
    setWindowTitle(QString());
    mRows = new cFormRows(kTable, this, sFormRowContext());
    GetMainPanel()->SetStyle(8);
    GetMainPanel()->SetTitle(tr("Surface Locked"), 40, 1, Qt::AlignHCenter | Qt::AlignVCenter);
    mRows->Get<cImageWidget>("mUnlockIcon")
        ->SetImage(cImageManager::Instance()->mIconImages->mPadlock_12x12, cImageWidget::SCALE_STRETCH);
    // Signal to signal: a release of the button is passed straight on, and the popup neither
    // unlocks nor closes anything itself.
    connect(GetUnlockButton(), &cSwitchWidget::Released, this, &cSurfaceLockPopup::UnlockSurfaceButtonPressed);
}

cStyledPanel* cSurfaceLockPopup::GetMainPanel() const
{
    return mRows->Get<cStyledPanel>("mMainPanel");
}

cSwitchWidget* cSurfaceLockPopup::GetUnlockButton() const
{
    return mRows->Get<cSwitchWidget>("mUnlockButton");
}

// The request is dropped on purpose, so the popup stays open.
void cSurfaceLockPopup::ExternalCloseRequest(QPoint Point)
{
    Q_UNUSED(Point);
}
