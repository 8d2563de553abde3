// The base strip's parameters as they come from the engine: each one is kept and shown on the positions.
#include "Common/Surface/ChannelListener.h"
#include "Common/Surface/ChannelStripControl.h"
#include "KivNet/Core/ValueConversions.h"

#include <algorithm>
#include <cstring>

const cSurfaceParameterTable<cChannelStripControl>& cChannelStripControl::Parameters()
{
    using tRow = sSurfaceParameterRow<cChannelStripControl>;
    using cSelf = cChannelStripControl;
    using namespace ParameterForms;
    // The meters first: they come most often.
    static const tRow kRows[] = {
        tRow::Received(kMeterLeft, 1, kWord,
                       [](cSelf& strip, UBYTE, UWORD value) {
                           // A stereo strip shows the louder side when the right one comes.
                           if (strip.mStereo)
                           {
                               strip.mHeldLeftMeter = static_cast<SWORD>(value);
                               return;
                           }
                           strip.mMeter = static_cast<SWORD>(value);
                           strip.InformMeter(strip.mMeter);
                       }),
        tRow::Received(kMeterRight, 1, kWord,
                       [](cSelf& strip, UBYTE, UWORD value) {
                           strip.mMeter = std::max(strip.mHeldLeftMeter, static_cast<SWORD>(value));
                           strip.InformMeter(strip.mMeter);
                       }),
        tRow::Received(kPeakLeft, 2, kFlag,
                       [](cSelf& strip, UBYTE side, UWORD value) {
                           (side == 0 ? strip.mPeakLeft : strip.mPeakRight) = static_cast<UBYTE>(value);
                           strip.mPeakShown = static_cast<UBYTE>(strip.mPeakLeft | strip.mPeakRight);
                           strip.InformPeak(strip.mPeakShown);
                       }),
        tRow::Received(kLevel, 1, kWord,
                       [](cSelf& strip, UBYTE, UWORD value) {
                           strip.mLevel = value;
                           if (strip.mFaderShowsOwnLevel)
                           {
                               strip.InformFaderLevel(nullptr, strip.mLevel);
                           }
                       }),
        tRow::Received(kMainAssign, 1, kFlag,
                       &tRow::KeepAndShow<&cSelf::mMainAssign, &cSelf::MainAssignChanged>),
        tRow::Received(kMonoMainAssign, 1, kFlag,
                       &tRow::KeepAndShow<&cSelf::mMonoMainAssign, &cSelf::MainAssignChanged>),
        tRow::Received(kMute, 1, kFlag,
                       [](cSelf& strip, UBYTE, UWORD value) {
                           strip.mMute = static_cast<UBYTE>(value);
                           strip.InformMute(nullptr, strip.mMute);
                       }),
        tRow::Received(kPan, 1, kWord,
                       [](cSelf& strip, UBYTE, UWORD value) {
                           strip.mPan = value;
                           if (strip.PanRotaryControlsMainPan())
                           {
                               strip.InformPanRotaryValue(nullptr, strip.mPan);
                               if (strip.mManager && strip.mManager->GetEncoderFunction() == 1)
                               {
                                   const UWORD bar = static_cast<UWORD>(std::min<UWORD>(strip.mPan, 75) * 15 / 75);
                                   strip.ShowLowerDisplay(cChannelListener::LOWER_PAN, static_cast<UBYTE>(bar));
                               }
                           }
                       }),
        tRow::Received(kPAFL, 1, kFlag,
                       [](cSelf& strip, UBYTE, UWORD value) {
                           strip.mPAFL = static_cast<UBYTE>(value);
                           strip.InformPAFL(nullptr, strip.mPAFL);
                       }),
        tRow::Received(kDCAMute, 1, kFlag,
                       [](cSelf& strip, UBYTE, UWORD value) {
                           strip.mDCAMute = static_cast<UBYTE>(value);
                           strip.InformDCAMute(strip.mDCAMute);
                       }),
        tRow::Received(kChannelSafe, 1, kFlag,
                       &tRow::KeepAndShow<&cSelf::mChannelSafe, &cSelf::RefreshSafeIndicator>),
        tRow::Received(kDCAAssign, kDCAs, kFlag,
                       [](cSelf& strip, UBYTE n, UWORD value) {
                           strip.mDCAAssigns[n] = static_cast<UBYTE>(value);
                           if (strip.mSelectedMixType == STRIP_DCA && strip.mSelectedMixNumber == n)
                           {
                               strip.InformMixAssign(strip.mDCAAssigns[n]);
                           }
                           const UBYTE* assigns = strip.mDCAAssigns;
                           strip.InformAnyDCA(
                               BoolToUBYTE(std::any_of(assigns, assigns + kDCAs, [](UBYTE a) { return a != 0; })));
                       }),
        tRow::Received(kWedgeAssign, 1, eParameterForm::NONZERO,
                       [](cSelf& strip, UBYTE, UWORD value) {
                           strip.mWedgeAssign = static_cast<UBYTE>(value);
                           if (strip.mSelectedMixType == STRIP_MONO_WEDGE)
                           {
                               strip.InformMixAssign(strip.mWedgeAssign);
                           }
                       }),
        tRow::Received(kIEMAssign, 1, eParameterForm::NONZERO,
                       [](cSelf& strip, UBYTE, UWORD value) {
                           strip.mIEMAssign = static_cast<UBYTE>(value);
                           if (strip.mSelectedMixType == STRIP_STEREO_IEM)
                           {
                               strip.InformMixAssign(strip.mIEMAssign);
                           }
                       }),
        tRow::Received(kColour, 1, eParameterForm::BYTE,
                       &tRow::KeepAndShow<&cSelf::mColour, &cSelf::InformColour>),
        tRow::Received(kPreampSafe, 1, kFlag,
                       &tRow::KeepAndShow<&cSelf::mPreampSafe, &cSelf::RefreshSafeIndicator>),
    };
    static const cSurfaceParameterTable<cChannelStripControl> kTable(kRows);
    return kTable;
}

void cChannelStripControl::EntrypointMessage(cKivNetMessage* message)
{
    if (message->mMethod == kName)
    {
        // Up to eight characters; the message's own length bounds the copy.
        const UWORD length = std::min<UWORD>(message->GetLength(), 8);
        std::memset(mName, 0, sizeof mName);
        for (UWORD i = 0; i < length && message->GetUBYTE(i) != 0; ++i)
        {
            mName[i] = static_cast<char>(message->GetUBYTE(i));
        }
        RefreshDisplayName();
        return;
    }
    if (!ReceiveParameter(Parameters(), message))
    {
        cNetObject::EntrypointMessage(message);
    }
}
