#pragma once

#include "Common/Shared/ChannelStripType.h"
#include "Common/Shared/Discovery/OruSurfaceHardwareDiscoveryBase.h"
#include "KivNet/Core/NetObject.h"

#include <QList>
#include <QMetaType>
#include <QObject>

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

// The fader banks are the surface's (eBank); at most three.
constexpr int NUMBER_OF_BANKS = 3;

// The keys of one bank: four layers of strip-count keys, (0, 0) at first.
class cChannelStripAssignments
{
public:
    static constexpr int kLayers = 4;

    cChannelStripAssignments(eBank bank, UBYTE stripCount);

    eBank GetBank() const { return mBank; }
    UBYTE GetStripCount() const { return mStripCount; }
    // A bad layer or strip is logged and gives the null key.
    const sChannelStripKey& GetChannelStripKey(UBYTE layer, UBYTE strip) const;
    void SetChannelStripKey(UBYTE layer, UBYTE strip, const sChannelStripKey& key);
    bool IsValid(UBYTE layer, UBYTE strip) const { return layer < kLayers && strip < mStripCount; }

private:
    bool Check(UBYTE layer, UBYTE strip) const;

    sChannelStripKey mNullKey;
    eBank mBank;
    UBYTE mStripCount;
    std::vector<sChannelStripKey> mKeys[kLayers];
};

struct sUIStripAssignmentEvent
{
    eBank mBank = BANK_LEFT;
    UBYTE mLayer = 0;
    UBYTE mStrip = 0;
    sChannelStripKey mKey;
};

// Told about every change of the strip assignments.
class cBankConfigurationChangeListener
{
public:
    virtual ~cBankConfigurationChangeListener() = default;
    virtual void BankConfigurationChanged(const QList<sUIStripAssignmentEvent>& events) = 0;
};

// The screens' copy of the fader-bank layout, "UI Bank Switcher Manager": the assigned and the visible key of
// every strip of every layer of every bank, and the layer links. Assignments from the setup page are applied in
// batches that return their undo list, and go to the surface on the next tick (send mutex by try-lock only).
// Parameters: 0x1000 + bank assigned keys (with the bank's switcher), 0x1003 the layer links (with the
// surface's "Bank Switcher Manager"), 0x1004 + bank visible keys (from the bank's switcher).
class cUIBankSwitcherManager : public QObject, public cNetObject
{
    Q_OBJECT

public:
    static constexpr const char* kObjectName = "UI Bank Switcher Manager";

    struct sBankLayout
    {
        eBank mBank;
        UBYTE mStripCount;
    };
    // The surface's banks in list order with their strip counts.
    static std::vector<sBankLayout> StandardLayout(bool withMiddleBank);
    // The banks of the console model the surface's hardware discovery reports.
    static std::vector<sBankLayout> LayoutOf(const cOruSurfaceHardwareDiscoveryBase& surface);

    explicit cUIBankSwitcherManager(const std::vector<sBankLayout>& banks, const char* name = kObjectName);
    ~cUIBankSwitcherManager() override;

    sChannelStripKey GetAssignedChannelStripKey(eBank bank, UBYTE layer, UBYTE strip) const;
    sChannelStripKey GetVisibleChannelStripKey(eBank bank, UBYTE layer, UBYTE strip) const;
    QList<sChannelStripKey> GetAssignedChannelStripKeys(eBank bank, UBYTE layer) const;
    bool GetBankLayerLinked(UBYTE bank) const;
    void SetBankLayerLinked(UBYTE bank, bool linked);
    int GetBankIndexForBank(eBank bank) const;
    // Whether the console has the bank (asked without logging).
    bool HasBank(eBank bank) const { return mBankIndex.count(bank) != 0; }

    // Applies the tasks; the result applied in turn undoes them, last change first. Every listener but the
    // requesting one hears the applied events.
    QList<sUIStripAssignmentEvent> PerformStripAssignTasks(const QList<sUIStripAssignmentEvent>& tasks,
                                                           cBankConfigurationChangeListener* requester);

    void AddBankConfigurationChangeListener(cBankConfigurationChangeListener* listener);
    void RemoveBankConfigurationChangeListener(cBankConfigurationChangeListener* listener);

    // The surface's switcher object of a bank ("Channel Left Bank Switcher"), whose parameter 0x1004 is the layer
    // the bank shows.
    static const char* SwitcherName(eBank bank);

    void ActionTick() override;
    void EntrypointMessage(cKivNetMessage* message) override;

signals:
    void LayerLinkChanged(UBYTE Bank, bool Linked);
    void VisibleChannelStripsAssignmentsChanged();

private:
    const cChannelStripAssignments* Bank(const std::vector<cChannelStripAssignments>& list, eBank bank) const;
    // The key of a strip of the list's bank, under the assignments' mutex; the null key (logged) for a strip
    // the bank does not have.
    sChannelStripKey StripKey(const std::vector<cChannelStripAssignments>& list, eBank bank, UBYTE layer,
                              UBYTE strip) const;
    // Reads a whole bank message into the list; false (logged) when its length is not the bank's.
    bool ReadKeys(cKivNetMessage* message, std::vector<cChannelStripAssignments>& list, eBank bank,
                  QList<sUIStripAssignmentEvent>& changes);
    void NewLayerLinks(cKivNetMessage* message);
    void SendBank(eBank bank);
    void SendLayerLinks();
    void TellListeners(const QList<sUIStripAssignmentEvent>& events, cBankConfigurationChangeListener* except);

    std::map<int, int> mBankIndex;
    std::vector<cChannelStripAssignments> mAssigned;
    std::vector<cChannelStripAssignments> mVisible;
    std::vector<bool> mSendBank;
    bool mSendLayerLinks = false;
    std::atomic<bool> mPending{false};
    bool mLayerLinked[NUMBER_OF_BANKS] = {};
    std::vector<cBankConfigurationChangeListener*> mListeners;
    std::mutex mSendMutex;
    mutable std::mutex mAssignmentsMutex;
    mutable std::mutex mLayerLinkMutex;
    std::mutex mListenerMutex;
};

Q_DECLARE_METATYPE(sUIStripAssignmentEvent)
Q_DECLARE_METATYPE(QList<sUIStripAssignmentEvent>)
