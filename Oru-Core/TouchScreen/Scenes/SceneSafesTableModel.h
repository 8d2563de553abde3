#pragma once

#include "Common/Shared/ChannelStripType.h"
#include "Common/Shared/MixerConfigurationSettings.h"
#include "Oru-Core/UIModel/Model/SceneSafesNetObject.h"
#include "Platform/PostedCalls.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>
#include <vector>

class cChannelMapperBase;
class cOruUIManagerHolder;

// The table behind the scene safes and recall filter pages: one bank of channels at a time, a row per strip
// that the mixer configuration has, a column per kind of safe of the bank, each cell one flag. Which of the
// two it edits depends only on the manager it is linked to. The flags live in the owned net object, which
// mirrors the manager: the model reads every cell there and writes every change through it.
//
// The net object reports arriving flags on the message-dispatch thread; the model hands each report to the GUI
// thread (queued) before a view or the page hears of it.
class cSceneSafesTableModel : public QAbstractTableModel, public cSceneSafesNetObjectListener
{
    Q_OBJECT

public:
    enum eSafeType
    {
        INPUTS = 0,
        FX_SENDS = 1,
        FX_RETURNS = 2,
        MIXES = 3,
        DCAS = 4,
        SOFT_KEYS = 5,
        MIDI_STRIPS = 6,
        FX_UNITS = 7,
        OTHERS = 8,
    };

    // One row of the Inputs or Mixes bank: the channel (or mix-channel number) it passes to the net object,
    // the strip's type, its number on screen and whether it is a stereo strip (two channels or numbers).
    struct sStrip
    {
        UBYTE mNumber;
        eChannelStripType mType;
        int mLabelNumber;
        bool mStereo;
    };

    static constexpr UBYTE kPreampKind = 0;
    static constexpr UBYTE kTrimKind = 1;

    // holder: the managers' holder whose console model and configuration changes the table follows;
    // netObjectName: "Scene Safes Net Object" or "Recall Filters Net Object".
    cSceneSafesTableModel(cOruUIManagerHolder* holder, const char* netObjectName, cChannelMapperBase* channelMapper,
                          QObject* parent);
    ~cSceneSafesTableModel() override;

    // Links the net object to the named scene safe manager (at most 127 characters are kept).
    void LinkToSceneSafeManager(const char* managerName);
    void SetSafeType(eSafeType type);
    eSafeType GetSafeType() const { return mCurrentType; }
    bool IsReady() const { return mReady; }
    cSceneSafesNetObject* GetNetObject() const { return mNetObject; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void SetAllOfSafeType(eSafeType type, bool value);
    void SetAllSafes(bool value);
    bool GetFirstSafeOfCurrentType() const;
    bool IsAnySafeOfTypeSet(eSafeType type) const;

    // The strips of the Inputs and Mixes banks under the current configurations.
    static std::vector<sStrip> InputStrips(const sInputConfigurationSettings& inputs);
    static std::vector<sStrip> MixStrips(const sMixerConfigurationSettings& configuration);

    // cSceneSafesNetObjectListener (message-dispatch thread)
    void AllSafesReceived() override;
    void InputChannelSafeUpdated(UBYTE kind, UBYTE channel, UBYTE flag) override;
    void FXUnitSafeUpdated(UBYTE kind, UBYTE unit, UBYTE flag) override;
    void FXReturnSafeUpdated(UBYTE kind, UBYTE fxReturn, UBYTE flag) override;
    void FXSendSafeUpdated(UBYTE kind, UBYTE send, UBYTE flag) override;
    void MixChannelSafeUpdated(UBYTE kind, UBYTE mix, UBYTE flag) override;
    void DCASafeUpdated(UBYTE kind, UBYTE dca, UBYTE flag) override;
    void OtherSafeUpdated(UBYTE type, UBYTE flag) override;
    void SoftkeySafeUpdated(UBYTE key, UBYTE flag) override;
    void MIDISafeUpdated(UBYTE kind, UBYTE strip, UBYTE flag) override;
    void RemotePreAmpSafeUpdated(UBYTE preAmp, UBYTE flag) override;

public slots:
    void HorizontalHeaderClicked(int column);
    void VerticalHeaderClicked(int row);
    void InputConfigurationChanged();
    void MixerConfigurationChanged();

signals:
    void InputSafeChanged();
    void FXSafeChanged();
    void FXReturnSafeChanged();
    void FXSendSafeChanged();
    void MixSafeChanged();
    void DCASafeChanged();
    void OtherSafeChanged();
    void SoftkeySafeChanged();
    void MIDIStripSafeChanged();

private:
    void CreateNetObject();
    // Runs the call on the GUI thread, after the current event; the call waits under a mutex until then, so what
    // the dispatch thread wrote before is seen there.
    void Post(std::function<void()> call);
    // The report of one arriving flag, on the GUI thread: refreshes the cell when its bank is shown.
    void Refresh(eSafeType type, int row, int column);
    void EmitBankSignal(eSafeType type);
    std::vector<sStrip> CurrentInputStrips() const;
    std::vector<sStrip> CurrentMixStrips() const;
    int FXSendRows() const;
    // The pre-amp of input channel c or mix channel m, and of the partner of a stereo strip; -1 for none.
    int InputPreAmp(UBYTE channel) const;
    int MixPreAmp(UBYTE mix) const;
    static int PartnerPreAmp(int preAmp);
    void SetPreAmpPair(int preAmp, bool stereo, bool value);
    QVariant Cell(eSafeType type, int row, int column) const;
    void WriteInputStrip(const sStrip& strip, bool value);
    void WriteMixStrip(const sStrip& strip, bool value);
    void ToggleInputColumn(int column);
    void ToggleMixColumn(int column);
    QString RowLabel(int row) const;
    QString ColumnText(int column) const;
    bool IsColumnSet(int column) const;
    bool IsRowSet(int row) const;

    cChannelMapperBase* mChannelMapper;
    cSceneSafesNetObject* mNetObject = nullptr;
    eSafeType mCurrentType = INPUTS;
    UBYTE mSoftKeys;
    char mManagerName[128] = {};
    char mNetObjectName[128] = {};
    bool mReady = false;
    // A Qt child: the calls not yet run go with the model.
    cPostedCalls* mPostedCalls = new cPostedCalls(this);
};
