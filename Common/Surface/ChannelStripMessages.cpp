// The base strip's parameters as they come from the engine: each one is kept and shown on the positions.
#include "Common/Surface/ChannelListener.h"
#include "Common/Surface/ChannelStripControl.h"
#include "KivNet/Core/ValueConversions.h"

#include <algorithm>
#include <cstring>

// Holds the table that maps each engine parameter to the code which stores its value in the strip
// and then informs the positions. EntrypointMessage takes the name itself, offers other messages
// to this table and leaves what the table does not receive to cNetObject. Storing comes before
// informing throughout, because several of the called methods read the fields instead of taking
// the value. The table is built once, on the first call, and is shared by all strips, which is why
// each row is handed the strip it works on.
const cParameterTable<cChannelStripControl>& cChannelStripControl::Parameters()
{
    using tRow = sParameterRow<cChannelStripControl>;
    using cSelf = cChannelStripControl;
    // The meters first: they come most often.
    static const tRow kRows[] = {
        tRow::Of(kMeterLeft, 0, [](cSelf& strip, UWORD, SLONG value) {
                           // A stereo strip shows the louder side when the right one comes.
                           if (strip.mStereo)
                           {
                               // Only held here, nothing is shown yet: the position is updated
                               // once per pair, when the right side arrives.
                               strip.mHeldLeftMeter = static_cast<SWORD>(value);
                               return;
                           }
                           strip.mMeter = static_cast<SWORD>(value);
                           strip.InformMeter(strip.mMeter);
                       }),
        tRow::Of(kMeterRight, 0, [](cSelf& strip, UWORD, SLONG value) {
                           // With a held left value of -20 and a right value of -12, the strip
                           // shows -12.
                           strip.mMeter = std::max(strip.mHeldLeftMeter, static_cast<SWORD>(value));
                           strip.InformMeter(strip.mMeter);
                       }),
        tRow::Of(kPeakLeft, 0, [](cSelf& strip, UWORD side, SLONG value) {
                           (side == 0 ? strip.mPeakLeft : strip.mPeakRight) = static_cast<UBYTE>(value);
                           // The sides are combined so that one going off does not hide the other:
                           // left 0 and right 1 still show 1, and the peak goes out only when both
                           // are 0.
                           strip.mPeakShown = static_cast<UBYTE>(strip.mPeakLeft | strip.mPeakRight);
                           strip.InformPeak(strip.mPeakShown);
                       }),
        tRow::Of(kLevel, 0, [](cSelf& strip, UWORD, SLONG value) {
                           // Kept even while the fader shows something else, because
                           // ShowOwnLevelOnly later puts the fader back to this field.
                           strip.mLevel = value;
                           if (strip.mFaderShowsOwnLevel)
                           {
                               strip.InformFaderLevel(nullptr, strip.mLevel);
                           }
                       }),
        tRow::Kept<&cSelf::mMainAssign, &cSelf::MainAssignChanged>(kMainAssign),
        tRow::Kept<&cSelf::mMonoMainAssign, &cSelf::MainAssignChanged>(kMonoMainAssign),
        tRow::Of(kMute, 0, [](cSelf& strip, UWORD, SLONG value) {
                           strip.mMute = static_cast<UBYTE>(value);
                           strip.InformMute(nullptr, strip.mMute);
                       }),
        tRow::Of(kPan, 0, [](cSelf& strip, UWORD, SLONG value) {
                           strip.mPan = value;
                           // When the pan rotary controls something other than the main pan, the
                           // value is kept but neither the rotary nor the bar may move.
                           if (strip.PanRotaryControlsMainPan())
                           {
                               strip.InformPanRotaryValue(nullptr, strip.mPan);
                               // The lower line is shared with the other encoder functions, so the
                               // pan bar is drawn only while function 1 is on.
                               if (strip.mManager && strip.mManager->GetEncoderFunction() == 1)
                               {
                                   // Scales a pan of 0 to 75 to a bar of 0 to 15 in whole numbers:
                                   // 37 gives 555 / 75 = 7, and 75 gives 15. Values above 75 are
                                   // held there so that the bar cannot pass 15.
                                   const UWORD bar = static_cast<UWORD>(std::min<UWORD>(strip.mPan, 75) * 15 / 75);
                                   strip.ShowLowerDisplay(cChannelListener::LOWER_PAN, static_cast<UBYTE>(bar));
                               }
                           }
                       }),
        tRow::Of(kPAFL, 0, [](cSelf& strip, UWORD, SLONG value) {
                           strip.mPAFL = static_cast<UBYTE>(value);
                           strip.InformPAFL(nullptr, strip.mPAFL);
                       }),
        tRow::Of(kDCAMute, 0, [](cSelf& strip, UWORD, SLONG value) {
                           strip.mDCAMute = static_cast<UBYTE>(value);
                           strip.InformDCAMute(strip.mDCAMute);
                       }),
        tRow::Kept<&cSelf::mChannelSafe, &cSelf::RefreshSafeIndicator>(kChannelSafe),
        tRow::Of(kDCAAssign, 0, [](cSelf& strip, UWORD n, SLONG value) {
                           strip.mDCAAssigns[n] = static_cast<UBYTE>(value);
                           // The assign indicator belongs to the selected mix, so a change for DCA
                           // 2 must not touch it while DCA 3 is selected.
                           if (strip.mSelectedMixType == STRIP_DCA && strip.mSelectedMixNumber == n)
                           {
                               strip.InformMixAssign(strip.mDCAAssigns[n]);
                           }
                           const UBYTE* assigns = strip.mDCAAssigns;
                           // Looks at all the DCAs again instead of using the new value alone:
                           // taking the strip off one DCA leaves the indicator on if it is still
                           // assigned to another.
                           strip.InformAnyDCA(
                               BoolToUBYTE(std::any_of(assigns, assigns + kDCAs, [](UBYTE a) { return a != 0; })));
                       }),
        tRow::Of(kWedgeAssign, 0, [](cSelf& strip, UWORD, SLONG value) {
                           strip.mWedgeAssign = static_cast<UBYTE>(value);
                           // The strip has a single wedge assign, so the selected type decides and
                           // no number is compared, unlike for the DCAs.
                           if (strip.mSelectedMixType == STRIP_MONO_WEDGE)
                           {
                               strip.InformMixAssign(strip.mWedgeAssign);
                           }
                       }),
        tRow::Of(kIEMAssign, 0, [](cSelf& strip, UWORD, SLONG value) {
                           strip.mIEMAssign = static_cast<UBYTE>(value);
                           if (strip.mSelectedMixType == STRIP_STEREO_IEM)
                           {
                               strip.InformMixAssign(strip.mIEMAssign);
                           }
                       }),
        tRow::Kept<&cSelf::mColour, &cSelf::InformColour>(kColour),
        tRow::Kept<&cSelf::mPreampSafe, &cSelf::RefreshSafeIndicator>(kPreampSafe),
    };
    static const cParameterTable<cChannelStripControl> kTable(kRows);
    return kTable;
}

// The name is handled apart from the table because it is text of several bytes, while the table's
// rows work on one number.
void cChannelStripControl::EntrypointMessage(cKivNetMessage* message)
{
    if (message->mMethod == kName)
    {
        // Up to eight characters; the message's own length bounds the copy.
        const UWORD length = std::min<UWORD>(message->GetLength(), 8);
        // The loop writes no closing zero, so old characters must go first: "Kick" written over
        // "Monitor" would otherwise read "Kicktor".
        std::memset(mName, 0, sizeof mName);
        // A zero byte ends the name early, so padding after a short name is not copied.
        for (UWORD i = 0; i < length && message->GetUBYTE(i) != 0; ++i)
        {
            mName[i] = static_cast<char>(message->GetUBYTE(i));
        }
        RefreshDisplayName();
        return;
    }
    if (!Parameters().Receive(*this, message))
    {
        cNetObject::EntrypointMessage(message);
    }
}
