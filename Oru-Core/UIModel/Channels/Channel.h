/*
 * Declares the slot object that joins configuration, routing and naming for the user interface.
 * Kind and index are given at construction, while strip type, number, side and bus are derived
 * again by UpdateChannelStripKey. Through its base classes a channel is the parent of its receive
 * and send points and a listener for names and colours, and it turns those callbacks into Qt
 * signals that carry the channel. Methods that change the patch build sASRPMTask lists and leave
 * the work to the point manager.
 */
#pragma once

#include "Common/Shared/MeterPoint.h"
#include "Common/Shared/MixerConfigurationSettings.h"
#include "Oru-Core/UIModel/Channels/AudioRecievePoint.h"
#include "Oru-Core/UIModel/Channels/AudioSendPoint.h"
#include "Oru-Core/UIModel/Channels/ChannelNameColourSource.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>

class cAudioSendRecievePointManager;

// A network-object name, never translated.
using QStringTrUnsafe = QString;

// The engine slot family of a channel.
enum eChannelKind : ULONG
{
    CHANNEL_KIND_INPUT = 0,
    CHANNEL_KIND_MIX = 1,
    // Two slots for each send, so the odd slot of a mono send has no strip.
    CHANNEL_KIND_FX_SEND = 2,
    CHANNEL_KIND_FX_RETURN = 3,
    CHANNEL_KIND_DCA = 4,
    // Slot 0 is the mono wedge and slot 1 the stereo IEM. A higher index would get no strip.
    CHANNEL_KIND_MONITOR = 5,
    // Has neither a mixer object name nor a mute parameter.
    CHANNEL_KIND_MIDI = 6,
};

// The insert patch of a channel: the receive points its insert send feeds and the send points that feed its
// insert return.
struct sChannelInsertTargetAndSourcePoints
{
    // If this point belongs to an FX unit, SetInserts first releases the insert returns that the
    // unit feeds.
    cAudioRecievePoint* mLeftTarget = nullptr;
    // Goes to the partner of a stereo channel. On a mono channel it counts only when the left
    // target belongs to an FX unit.
    cAudioRecievePoint* mRightTarget = nullptr;
    cAudioSendPoint* mLeftSource = nullptr;
    // Ignored when the channel has no stereo partner.
    cAudioSendPoint* mRightSource = nullptr;
};

// The user-interface image of one engine channel slot. What the slot is (strip type and number, stereo side,
// bus) follows the mixer configuration and the input stereo pairs; from that the channel gives the names
// of its processing objects, its meter points, its routing points and its name and colour.
class cChannel : public QObject,
                 public cAudioRecievePointParent,
                 public cAudioSendPointParent,
                 public cNameChangeListener,
                 public cColourChangeListener
{
    Q_OBJECT

public:
    cChannel(eChannelKind kind, UBYTE index, cAudioSendRecievePointManager* manager);
    ~cChannel() override;

    eChannelKind GetKind() const { return mKind; }
    UBYTE GetIndex() const { return mIndex; }
    eChannelStripType GetChannelStripType() const { return mStripType; }
    UBYTE GetNumber() const { return mNumber; }
    sChannelStripKey GetChannelStripKey() const;
    bool IsStereo() const { return mStereo; }
    bool IsPrimary() const { return mPrimary; }
    UBYTE GetBusNumber() const { return mBusNumber; }
    UBYTE GetMixChannelNumber() const { return mMixChannelNumber; }
    // The partner is not owned. It is set for both slots of a pair whether or not they are stereo
    // at the moment.
    void SetStereoPartner(cChannel* partner) { mStereoPartner = partner; }
    // Null while the channel is mono, so the result also serves as the test for a stereo pair.
    cChannel* GetStereoPartner() const { return mStereo ? mStereoPartner : nullptr; }
    const char* GetMixerObjectName() const { return mMixerObjectName; }
    UWORD GetMuteParam() const;
    // Groups, auxes, mains and matrices.
    static bool IsMixStrip(eChannelStripType type);

    // Pass true only during construction, as it suppresses the name and colour signals.
    void UpdateChannelStripKey(bool initialise);
    // Does not drop earlier points, so ReleaseAudioParentage has to come first when the strip
    // changes.
    void ClaimAudioParentage();
    void ReleaseAudioParentage();

    // Names and colours, through the installed name and colour source (none: no name, no colour).
    QString GetName() const;
    eLCDBacklightColours GetLCDBacklightColour() const;
    QColor GetColour() const;
    void SetName(const QString& name);
    void ResetName();
    void SetLCDBacklightColour(eLCDBacklightColours colour);
    QString GetChannelNumberText() const;
    const char* GetChannelTypeName() const;
    const char* GetChannelTypeShortName() const;

    // Processing objects (ChannelNames.cpp).
    QStringTrUnsafe GetDigitalAttenuatorName() const;
    QStringTrUnsafe GetHPFAudioObjectName() const;
    QStringTrUnsafe GetGateAudioObjectName() const;
    QStringTrUnsafe GetGateSCFAudioObjectName() const;
    QStringTrUnsafe GetDelayAudioObjectName() const;
    QStringTrUnsafe GetGEQAudioObjectName() const;
    QStringTrUnsafe GetPEQAudioObjectName() const;
    QStringTrUnsafe GetCompSCFAudioObjectName() const;
    QStringTrUnsafe GetCompAudioObjectName() const;
    const char* GetCompIntermediateName();
    const char* GetGateIntermediateName();

    // Meter points (ChannelMeterPoints.cpp).
    sMeterPoint GetPostDigitalAttenMeterPoint() const;
    sMeterPoint GetPostPEQMeterPoint() const;
    sMeterPoint GetPostCompMeterPoint() const;
    sMeterPoint GetPostDelayMeterPoint() const;
    sMeterPoint GetPostGateSCMeterPoint() const;
    sMeterPoint GetPostCompSCMeterPoint() const;
    sMeterPoint GetGateGRMeterPoint() const;
    sMeterPoint GetCompGRMeterPoint() const;
    sMeterPoint GetPostMixMatrixMeterPoint() const;
    sMeterPoint GetPostGEQMeterPoint() const;
    sMeterPoint GetMixPostFaderMuteMeterPoint() const;
    sMeterPoint GetMixPostInsertMeterPoint() const;
    sMeterPoint GetFXSendMeterPoint() const;
    sMeterPoint GetFXReturnPreFadePreEQMeterPoint() const;
    sMeterPoint GetFXReturnPreFadePostEQMeterPoint() const;
    sMeterPoint GetPAFLMeterPoint() const;
    sMeterPoint GetMainMeterPoint() const;

    // Audio points.
    cAudioRecievePoint* GetChannelStart() const;
    cAudioSendPoint* GetInputSource() const;
    cAudioRecievePoint* GetInsertReturnPoint() const;
    cAudioSendPoint* GetInsertSendPoint() const;
    void PrintSendRecievePoints() const;
    // This and the next two methods change nothing themselves. The caller joins the lists and runs
    // them through the point manager.
    QList<sASRPMTask> CreateSetInputTask(cAudioSendPoint* source) const;
    QList<sASRPMTask> CreateSetInsertSendTargetTask(cAudioRecievePoint* target) const;
    QList<sASRPMTask> CreateSetInsertReturnSourceTask(cAudioSendPoint* source) const;
    void SetInserts(const sChannelInsertTargetAndSourcePoints& points);
    void SetInputSources(cAudioSendPoint* left, cAudioSendPoint* right);

    void NameChanged(sChannelStripKey key, QString name) override;
    void ColourChanged(sChannelStripKey key, eLCDBacklightColours colour) override;
    void RecievePointsUpdated() override;
    void SendPointsUpdated() override;
    void UpdateLinkedAssignments() override;

signals:
    void ChannelNameChanged(QString NewName, cChannel* Channel);
    void ChannelColourChanged(eLCDBacklightColours LCDColour, QColor Colour, cChannel* Channel);
    // Also sent when an input is linked or unlinked, as its text then changes between one number
    // and two.
    void ChannelNumberStringChanged(QString NewNumberString);
    // Sent for every update of the receive points. The start and insert return signals below come
    // in addition, when points of their kind have changed.
    void RecievePointUpdated(cChannel* Channel);
    void SendPointUpdated(cChannel* Channel);
    void ChannelStartRecievePointUpdated(cChannel* Channel);
    void InsertReturnRecievePointUpdated(cChannel* Channel);
    void InsertSendPointUpdated(cChannel* Channel);

private:
    sChannelStripKey DeriveStripKey(const sMixerConfigurationSettings& configuration) const;
    bool DeriveStereo(eChannelStripType type, const sInputConfigurationSettings& inputs) const;
    const char* SideText() const;
    QString MixTypeWord() const;
    // Runs on a key change and in the destructor, so a pointer from GetCompIntermediateName or
    // GetGateIntermediateName should not be kept across either.
    void DropIntermediateNames();
    sMeterPoint NoMeter(const char* what) const;
    sMeterPoint InputOrMixMeter(const char* what, int inputType, int mixType) const;
    QString InputOrMixObjectName(const char* getter, int inputObject, int mixObject) const;
    QList<sASRPMTask> FollowUpTasks() const;

    eChannelKind mKind;
    UBYTE mIndex;
    cAudioSendRecievePointManager* mManager;
    // STRIP_NONE means that the present configuration has no use for the slot, which then claims
    // no audio points.
    eChannelStripType mStripType = STRIP_NONE;
    // Counted from 0 within the strip type; GetChannelNumberText adds 1.
    UBYTE mNumber = 0;
    bool mStereo = false;
    // True for a mono strip and for the left side of a stereo pair.
    bool mPrimary = true;
    UBYTE mBusNumber = 0;
    // Equals the index for a mix slot and is 255 for the other kinds.
    UBYTE mMixChannelNumber;
    cChannel* mStereoPartner = nullptr;
    char* mGateIntermediateName = nullptr;
    char* mCompIntermediateName = nullptr;
    // An array owned by the channel and freed in its destructor, so callers of GetMixerObjectName
    // must not free it.
    char* mMixerObjectName = nullptr;
};
