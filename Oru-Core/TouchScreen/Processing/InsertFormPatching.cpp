#include "Oru-Core/TouchScreen/Processing/InsertForm.h"

#include "Oru-Core/Components/Frames/FormShell.h"
#include "Oru-Core/Components/Frames/ListSelectionWidget.h"
#include "Oru-Core/Components/Frames/PopupMessage.h"
#include "Oru-Core/Components/Services/ExternalControllerManagerBase.h"
#include "Oru-Core/TouchScreen/Processing/InsertPoints.h"
#include "Oru-Core/UIModel/Channels/AudioSendRecievePointManager.h"

// The insert page's values and what they describe: the descriptions of the chosen sockets and unit, the patching
// record the controls make, whether it may be applied, and Apply and Unassign.

using namespace InsertPoints;

namespace
{
// Runs what a send or return choice does: the sockets' part for the stage sockets and the I/O port alike, the
// unit's part for the rack, nothing when unassigned. False, logged, for a choice the page does not know.
template <typename tSockets, typename tUnit>
bool ForChoice(int choice, tSockets sockets, tUnit unit)
{
    switch (choice)
    {
    case cInsertForm::CHOICE_SOCKETS:
    case cInsertForm::CHOICE_IO_PORT:
        sockets();
        return true;
    case cInsertForm::CHOICE_RACK_FX:
        unit();
        return true;
    case cInsertForm::CHOICE_UNASSIGNED:
        return true;
    default:
        LOG_ERROR("Unhandled selection: %d", choice);
        return false;
    }
}
} // namespace

// The socket of the send list at the index: its location and what feeds it already.
void cInsertForm::ShowSendSocket(int index, const char* socketDescription, cAudioSendPoint*& shown,
                                 const char* description)
{
    if (index < mSendSockets.size())
    {
        cSocket* socket = mSendSockets.at(index);
        SetRowText(socketDescription, socket->GetLocationName());
        FollowPoint(shown, Feeding(socket->GetRecievePoint()), GetText(description));
    }
}

void cInsertForm::SendLeftSocketViewChanged(QString)
{
    const bool started = BeginUpdate();
    ForgetPoint(mSendLeftShown, GetText("mSendLeftDescription"));
    ForgetPoint(mSendLeftSecondShown, GetText("mSendLeftSecondDescription"));
    const int v = mSendLeft ? mSendLeft->GetSelectedData() : 0;
    ForChoice(
        SendChoice(),
        [&] { ShowSendSocket(v, "mSendLeftSocketDescription", mSendLeftShown, "mSendLeftDescription"); },
        [&] {
            if (cFXUnit* unit = v <= kLastUnit ? FXUnit(mHolder, v) : nullptr)
            {
                FollowPoint(mSendLeftShown, Feeding(unit->GetAudioRecievePoint(0)), GetText("mSendLeftDescription"));
                FollowPoint(mSendLeftSecondShown, Feeding(unit->GetAudioRecievePoint(1)),
                            GetText("mSendLeftSecondDescription"));
                // Turning the unit with the encoder takes the return along.
                if (IsAttached("mSendLeftSocketValue") && mReturn && mReturn->GetSelectedData() != v)
                {
                    mReturn->SetSelectedData(static_cast<UWORD>(v));
                }
            }
        });
    EndUpdate(started);
}

void cInsertForm::SendRightSocketViewChanged(QString)
{
    const bool started = BeginUpdate();
    ForgetPoint(mSendRightShown, GetText("mSendRightDescription"));
    const int w = mSendRight ? mSendRight->GetSelectedData() : 0;
    // A unit takes both of its inputs from the left-hand choice.
    ForChoice(
        SendChoice(),
        [&] { ShowSendSocket(w, "mSendRightSocketDescription", mSendRightShown, "mSendRightDescription"); }, [] {});
    EndUpdate(started);
}

void cInsertForm::ReturnSocketViewChanged(QString)
{
    const bool started = BeginUpdate();
    ForgetPoint(mReturnShown, GetText("mReturnDescription"));
    ForgetPoint(mReturnSecondShown, GetText("mReturnSecondDescription"));
    const int v = mReturn ? mReturn->GetSelectedData() : 0;
    ForChoice(
        ReturnChoice(),
        [&] {
            if (v < mReturnSockets.size())
            {
                cSocket* socket = mReturnSockets.at(v);
                SetRowText("mReturnSocketDescription", socket->GetLocationName());
                FollowPoint(mReturnShown, FirstFed(socket->GetSendPoint()), GetText("mReturnDescription"));
                if (IsStereo() && v + 1 < mReturnSockets.size())
                {
                    FollowPoint(mReturnSecondShown, FirstFed(mReturnSockets.at(v + 1)->GetSendPoint()),
                                GetText("mReturnSecondDescription"));
                }
                else
                {
                    SetRowText("mReturnSecondDescription", QString());
                }
            }
        },
        [&] {
            if (cFXUnit* unit = v <= kLastUnit ? FXUnit(mHolder, v) : nullptr)
            {
                FollowPoint(mReturnShown, FirstFed(unit->GetAudioSendPoint(0)), GetText("mReturnDescription"));
                cAudioRecievePoint* second = FirstFed(unit->GetAudioSendPoint(1));
                if (IsReal(second))
                {
                    FollowPoint(mReturnSecondShown, second, GetText("mReturnSecondDescription"));
                }
                else
                {
                    SetRowText("mReturnSecondDescription", QString());
                }
                if (IsAttached("mReturnSocketValue") && mSendLeft && mSendLeft->GetSelectedData() != v)
                {
                    mSendLeft->SetSelectedData(static_cast<UWORD>(v));
                }
            }
        });
    EndUpdate(started);
}

sChannelInsertTargetAndSourcePoints cInsertForm::UnassignedPoints() const
{
    sChannelInsertTargetAndSourcePoints points;
    points.mLeftTarget = UnassignedTarget();
    points.mRightTarget = points.mLeftTarget;
    points.mLeftSource = UnassignedSource();
    points.mRightSource = points.mLeftSource;
    return points;
}

sChannelInsertTargetAndSourcePoints cInsertForm::CreateChannelInsertTargetAndSourcePoints() const
{
    sChannelInsertTargetAndSourcePoints points = UnassignedPoints();
    const bool stereo = IsStereo();
    const int left = mSendLeft ? mSendLeft->GetSelectedData() : 0;
    const bool knownSend = ForChoice(
        SendChoice(),
        [&] {
            if (left < mSendSockets.size())
            {
                points.mLeftTarget = mSendSockets.at(left)->GetRecievePoint();
            }
            const int right = mSendRight ? mSendRight->GetSelectedData() : 0;
            if (stereo && right < mSendSockets.size())
            {
                points.mRightTarget = mSendSockets.at(right)->GetRecievePoint();
            }
        },
        [&] {
            if (cFXUnit* unit = left <= kLastUnit ? FXUnit(mHolder, left) : nullptr)
            {
                points.mLeftTarget = unit->GetAudioRecievePoint(0);
                points.mRightTarget = unit->GetAudioRecievePoint(1);
            }
        });
    if (!knownSend)
    {
        return points;
    }
    const int source = mReturn ? mReturn->GetSelectedData() : 0;
    ForChoice(
        ReturnChoice(),
        [&] {
            if (source < mReturnSockets.size())
            {
                points.mLeftSource = mReturnSockets.at(source)->GetSendPoint();
                if (stereo && source + 1 < mReturnSockets.size())
                {
                    points.mRightSource = mReturnSockets.at(source + 1)->GetSendPoint();
                }
            }
        },
        [&] {
            if (cFXUnit* unit = source <= kLastUnit ? FXUnit(mHolder, source) : nullptr)
            {
                points.mLeftSource = unit->GetAudioSendPoint(0);
                points.mRightSource = unit->GetAudioSendPoint(1);
            }
        });
    return points;
}

void cInsertForm::UpdateApplyCancel()
{
    if (mBusy || !mChannel)
    {
        return;
    }
    const sChannelInsertTargetAndSourcePoints p = CreateChannelInsertTargetAndSourcePoints();
    const bool stereo = IsStereo();
    QList<cAudioRecievePoint*> fed = mLeftSendPoint ? mLeftSendPoint->GetRecievePoints() : QList<cAudioRecievePoint*>();
    const QList<cAudioRecievePoint*> rightFed =
        mRightSendPoint ? mRightSendPoint->GetRecievePoints() : QList<cAudioRecievePoint*>();
    bool changed = false;
    cFXUnit* targetUnit = UnitOf(p.mLeftTarget);
    if (targetUnit)
    {
        if (stereo)
        {
            fed += rightFed;
        }
        if (targetUnit->HasTwoSeparateInputSources())
        {
            changed = fed.size() > 1 || (!fed.contains(p.mLeftTarget) && !fed.contains(p.mRightTarget));
        }
        else
        {
            changed = fed.size() > 2 || !fed.contains(p.mLeftTarget) || (stereo && !fed.contains(p.mRightTarget));
        }
    }
    else
    {
        changed = (mReturnPoint ? mReturnPoint->GetSendPoint() : nullptr) != p.mLeftSource || fed.size() > 1 ||
                  !fed.contains(p.mLeftTarget);
        if (stereo)
        {
            changed = changed || rightFed.size() > 1 || !rightFed.contains(p.mRightTarget);
        }
    }
    bool valid = IsReal(p.mLeftTarget) || p.mLeftSource == UnassignedSource();
    if (targetUnit)
    {
        cFXUnit* sourceUnit = UnitOf(p.mLeftSource);
        valid = valid && UnitOf(p.mRightTarget) == targetUnit && sourceUnit == targetUnit &&
                UnitOf(p.mRightSource) == sourceUnit;
    }
    const bool sameAsLeft = stereo && IsReal(p.mLeftTarget) && p.mRightTarget == p.mLeftTarget;
    valid = valid && !sameAsLeft;
    ShowRow("mSendLeftSameAsRightLabel", sameAsLeft);
    if (QWidget* cancel = Widget("mCancelButton"))
    {
        cancel->setEnabled(changed);
    }
    if (QWidget* apply = Widget("mApplyButton"))
    {
        apply->setEnabled(changed && valid);
    }
}

void cInsertForm::ApplyPressed()
{
    DisconnectValueWidgets();
    if (mChannel)
    {
        mChannel->SetInserts(CreateChannelInsertTargetAndSourcePoints());
    }
}

void cInsertForm::UnassignPressed()
{
    if (mUnassignPopup)
    {
        mUnassignPopup->Display();
    }
}

void cInsertForm::ActionPopupResult(cPopupMessage* source, eMessageResult result)
{
    if (source != mUnassignPopup)
    {
        cFormBase::ActionPopupResult(source, result);
        return;
    }
    if (result != MESSAGE_RESULT_POSITIVE || !mChannel)
    {
        return;
    }
    mChannel->SetInserts(UnassignedPoints());
}

void cInsertForm::InsertInStateChanged(UBYTE state)
{
    SetRowText("mInsertBypassedLabel", state != 0 ? tr("Insert Bypassed") : QString());
}
