/*
 * Holds which channel strip sits on each fader strip of each bank and layer, once as assigned and
 * once as visible, and keeps these tables in step with the bank switchers. Changes from the
 * screens are stored at once, marked per bank and sent as whole banks by the next ActionTick that
 * gets the send mutex. Changes that arrive by message go through EntrypointMessage into the same
 * tables and are reported to the screens. Separate mutexes guard the keys, layer links, send marks
 * and listeners; where keys and marks are locked together, the keys come first.
 */
#include "Oru-Core/Managers/UIBankSwitcherManager.h"

#include "Common/Audio/Engine/StatusRecord.h"
#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/ValueConversions.h"

#include <algorithm>

namespace
{
// The bank number is added to the first assigned and first visible parameter, so it must stay
// below 3: a bank 3 would land on the layer link parameter, 0x1000 + 3.
constexpr UWORD kFirstAssignedParameter = 0x1000;
constexpr UWORD kLayerLinkParameter = 0x1003;
constexpr UWORD kFirstVisibleParameter = 0x1004;
constexpr const char* kSurfaceBankSwitcherName = "Bank Switcher Manager";
} // namespace

cChannelStripAssignments::cChannelStripAssignments(eBank bank, UBYTE stripCount)
    : mBank(bank)
    , mStripCount(stripCount)
{
    // Every layer gets its full size here, filled with default keys, which is what lets Check
    // compare against the strip count alone.
    for (std::vector<sChannelStripKey>& layer : mKeys)
    {
        layer.assign(stripCount, sChannelStripKey());
    }
}

bool cChannelStripAssignments::Check(UBYTE layer, UBYTE strip) const
{
    if (layer >= kLayers)
    {
        LOG_ERROR("Invalid Layer %d", layer);
        return false;
    }
    if (strip >= mStripCount)
    {
        LOG_ERROR("Invalid Strip %d", strip);
        return false;
    }
    return true;
}

// Returns a reference into the table, or to the null key when the position is invalid, so callers
// that share the table copy the key while they hold its mutex.
const sChannelStripKey& cChannelStripAssignments::GetChannelStripKey(UBYTE layer, UBYTE strip) const
{
    return Check(layer, strip) ? mKeys[layer][strip] : mNullKey;
}

void cChannelStripAssignments::SetChannelStripKey(UBYTE layer, UBYTE strip, const sChannelStripKey& key)
{
    // An invalid position is logged by Check and the key dropped.
    if (Check(layer, strip))
    {
        mKeys[layer][strip] = key;
    }
}

std::vector<cUIBankSwitcherManager::sBankLayout> cUIBankSwitcherManager::StandardLayout(bool withMiddleBank)
{
    // This makes 28 strips with the middle bank and 20 without it.
    if (withMiddleBank)
    {
        return {{BANK_LEFT, 12}, {BANK_MIDDLE, 8}, {BANK_RIGHT, 8}};
    }
    return {{BANK_LEFT, 12}, {BANK_RIGHT, 8}};
}

std::vector<cUIBankSwitcherManager::sBankLayout>
cUIBankSwitcherManager::LayoutOf(const cOruSurfaceHardwareDiscoveryBase& surface)
{
    std::vector<sBankLayout> banks;
    // The order of the surface's list decides each bank's index in the manager's tables.
    for (eBank bank : surface.GetBankList())
    {
        banks.push_back({bank, surface.GetNumberOfStripsForBank(bank)});
    }
    return banks;
}

const char* cUIBankSwitcherManager::SwitcherName(eBank bank)
{
    switch (bank)
    {
    case BANK_LEFT:
        return "Channel Left Bank Switcher";
    case BANK_MIDDLE:
        return "Channel Middle Bank Switcher";
    // Any bank other than left and middle gets the right switcher's name.
    default:
        return "Channel Right Bank Switcher";
    }
}

cUIBankSwitcherManager::cUIBankSwitcherManager(const std::vector<sBankLayout>& banks, const char* name)
    : QObject(nullptr)
    , cNetObject(name, 7, true, false)
{
    // Qt needs both types registered under these names to carry them as arguments of queued
    // signals.
    qRegisterMetaType<sUIStripAssignmentEvent>("sUIStripAssignmentEvent");
    qRegisterMetaType<QList<sUIStripAssignmentEvent>>("QList<sUIStripAssignmentEvent>");
    for (const sBankLayout& layout : banks)
    {
        // The index is the bank's place in the list, not its number: in the standard layout
        // without a middle bank, the right bank has index 1. The assigned keys, visible keys and
        // send marks all use this index, so the three lists must grow together.
        mBankIndex[layout.mBank] = static_cast<int>(mAssigned.size());
        mAssigned.emplace_back(layout.mBank, layout.mStripCount);
        mVisible.emplace_back(layout.mBank, layout.mStripCount);
        mSendBank.push_back(false);
    }
    for (const sBankLayout& layout : banks)
    {
        // The local parameter must be first parameter plus bank, since EntrypointMessage finds the
        // bank by subtracting the first parameter again.
        AddParameterLink(SwitcherName(layout.mBank), 0x1001, GetName(),
                         static_cast<UWORD>(kFirstAssignedParameter + layout.mBank), true, false, true);
    }
    AddParameterLink(kSurfaceBankSwitcherName, 0x1011, GetName(), kLayerLinkParameter, true, false, true);
    // Visible keys are only received: SendBank and SendLayerLinks start changes for the assigned
    // keys and layer links alone.
    for (const sBankLayout& layout : banks)
    {
        AddParameterLink(SwitcherName(layout.mBank), 0x1370, GetName(),
                         static_cast<UWORD>(kFirstVisibleParameter + layout.mBank), false, false, true);
    }
}

cUIBankSwitcherManager::~cUIBankSwitcherManager()
{
    // Called while the tables, mutexes and listener list still exist; by the time the base
    // destructor runs, they are destroyed.
    Unregister();
}

int cUIBankSwitcherManager::GetBankIndexForBank(eBank bank) const
{
    const auto found = mBankIndex.find(bank);
    if (found == mBankIndex.end())
    {
        LOG_ERROR("No Index Bank %d", bank);
        // Not a usable index, so callers must test for it first.
        return -1;
    }
    return found->second;
}

// Looks a bank up without logging and gives null for one this surface lacks. The caller holds the
// assignments mutex for as long as it uses the pointer, because the keys behind it can change.
const cChannelStripAssignments* cUIBankSwitcherManager::Bank(const std::vector<cChannelStripAssignments>& list,
                                                            eBank bank) const
{
    const auto found = mBankIndex.find(bank);
    return found == mBankIndex.end() ? nullptr : &list[static_cast<size_t>(found->second)];
}

sChannelStripKey cUIBankSwitcherManager::StripKey(const std::vector<cChannelStripAssignments>& list, eBank bank,
                                                  UBYTE layer, UBYTE strip) const
{
    // The key is returned by value, so the copy is made before the mutex is released.
    std::lock_guard<std::mutex> lock(mAssignmentsMutex);
    const cChannelStripAssignments* keys = Bank(list, bank);
    if (!keys || !keys->IsValid(layer, strip))
    {
        LOG_ERROR("Invalid Layer and Strip parameters passed into GetAssignedChannelStripKey");
        return sChannelStripKey();
    }
    return keys->GetChannelStripKey(layer, strip);
}

sChannelStripKey cUIBankSwitcherManager::GetAssignedChannelStripKey(eBank bank, UBYTE layer, UBYTE strip) const
{
    return StripKey(mAssigned, bank, layer, strip);
}

sChannelStripKey cUIBankSwitcherManager::GetVisibleChannelStripKey(eBank bank, UBYTE layer, UBYTE strip) const
{
    return StripKey(mVisible, bank, layer, strip);
}

QList<sChannelStripKey> cUIBankSwitcherManager::GetAssignedChannelStripKeys(eBank bank, UBYTE layer) const
{
    QList<sChannelStripKey> keys;
    // One lock covers the whole layer, so the list cannot mix keys from before and after a change.
    // An unknown bank or layer gives an empty list.
    std::lock_guard<std::mutex> lock(mAssignmentsMutex);
    const cChannelStripAssignments* assigned = Bank(mAssigned, bank);
    if (!assigned || layer >= cChannelStripAssignments::kLayers)
    {
        LOG_ERROR("Invalid Layer and Strip parameters passed into GetAssignedChannelStripKey");
        return keys;
    }
    for (UBYTE strip = 0; strip < assigned->GetStripCount(); ++strip)
    {
        keys.append(assigned->GetChannelStripKey(layer, strip));
    }
    return keys;
}

bool cUIBankSwitcherManager::GetBankLayerLinked(UBYTE bank) const
{
    if (bank >= NUMBER_OF_BANKS)
    {
        LOG_ERROR("Invalid bank %d", bank);
        return false;
    }
    std::lock_guard<std::mutex> lock(mLayerLinkMutex);
    return mLayerLinked[bank];
}

void cUIBankSwitcherManager::SetBankLayerLinked(UBYTE bank, bool linked)
{
    // The links cover every bank number, including banks this surface does not have, so the bank
    // index is not consulted.
    if (bank >= NUMBER_OF_BANKS)
    {
        LOG_ERROR("Invalid bank %d", bank);
        return;
    }
    {
        // Released before the send mutex is taken, so these two are not nested here.
        std::lock_guard<std::mutex> lock(mLayerLinkMutex);
        mLayerLinked[bank] = linked;
    }
    {
        // Raised under the send mutex, so a pass of the tick that is under way cannot clear it unsent.
        std::lock_guard<std::mutex> lock(mSendMutex);
        mSendLayerLinks = true;
        mPending.store(true);
    }
    // Emitted with no mutex held, so a directly connected slot may call GetBankLayerLinked.
    emit LayerLinkChanged(bank, linked);
}

// Applies the tasks in order and returns the tasks that undo them, which can be passed in again.
// The requester is left out when the listeners are told, as it made the change itself.
QList<sUIStripAssignmentEvent> cUIBankSwitcherManager::PerformStripAssignTasks(
    const QList<sUIStripAssignmentEvent>& tasks, cBankConfigurationChangeListener* requester)
{
    QList<sUIStripAssignmentEvent> applied;
    QList<sUIStripAssignmentEvent> undo;
    {
        std::lock_guard<std::mutex> lock(mAssignmentsMutex);
        // Indexed like the bank tables, so that a bank touched by many tasks is marked, and sent,
        // once.
        std::vector<bool> changed(mAssigned.size(), false);
        for (const sUIStripAssignmentEvent& task : tasks)
        {
            const auto found = mBankIndex.find(task.mBank);
            if (found == mBankIndex.end() ||
                !mAssigned[static_cast<size_t>(found->second)].IsValid(task.mLayer, task.mStrip))
            {
                LOG_ERROR("Invalid Layer and Strip parameters passed into PerformStripAssignTasks");
                // Only the invalid task is skipped; the others still apply.
                continue;
            }
            cChannelStripAssignments& keys = mAssigned[static_cast<size_t>(found->second)];
            const sChannelStripKey old = keys.GetChannelStripKey(task.mLayer, task.mStrip);
            // A task that changes nothing reaches neither the listeners nor the undo list, and
            // marks no bank.
            if (old == task.mKey)
            {
                continue;
            }
            applied.append(task);
            sUIStripAssignmentEvent reverse = task;
            reverse.mKey = old;
            // Prepended, because undoing must run backwards: if one strip goes from A to B and
            // then to C, the undo list sets B first and A last, which restores A.
            undo.prepend(reverse);
            keys.SetChannelStripKey(task.mLayer, task.mStrip, task.mKey);
            changed[static_cast<size_t>(found->second)] = true;
        }
        // Taken inside the assignments mutex, and this order must be kept. The new keys are
        // already stored, so a tick that finds the mark reads them.
        std::lock_guard<std::mutex> sendLock(mSendMutex);
        for (size_t i = 0; i < changed.size(); ++i)
        {
            if (changed[i])
            {
                mSendBank[i] = true;
            }
        }
        // Raised even when no bank was marked; the tick then finds nothing to send and lowers it.
        mPending.store(true);
    }
    TellListeners(applied, requester);
    return undo;
}

void cUIBankSwitcherManager::TellListeners(const QList<sUIStripAssignmentEvent>& events,
                                           cBankConfigurationChangeListener* except)
{
    // The list is copied so that the callbacks run without the listener mutex; a listener may then
    // add or remove listeners from within its callback without locking up.
    std::vector<cBankConfigurationChangeListener*> listeners;
    {
        std::lock_guard<std::mutex> lock(mListenerMutex);
        for (cBankConfigurationChangeListener* listener : mListeners)
        {
            if (listener != except)
            {
                listeners.push_back(listener);
            }
        }
    }
    for (cBankConfigurationChangeListener* listener : listeners)
    {
        listener->BankConfigurationChanged(events);
    }
}

void cUIBankSwitcherManager::AddBankConfigurationChangeListener(cBankConfigurationChangeListener* listener)
{
    std::lock_guard<std::mutex> lock(mListenerMutex);
    // A listener added twice is kept once, so it is told once and a single removal is enough.
    if (std::find(mListeners.begin(), mListeners.end(), listener) == mListeners.end())
    {
        mListeners.push_back(listener);
    }
}

void cUIBankSwitcherManager::RemoveBankConfigurationChangeListener(cBankConfigurationChangeListener* listener)
{
    std::lock_guard<std::mutex> lock(mListenerMutex);
    const auto found = std::find(mListeners.begin(), mListeners.end(), listener);
    if (found != mListeners.end())
    {
        mListeners.erase(found);
    }
}

void cUIBankSwitcherManager::ActionTick()
{
    // This test needs no lock, so an idle tick costs one atomic read.
    if (!mPending.load())
    {
        return;
    }
    // The marks are taken and cleared under the send mutex, and the keys read after it is released: the setup
    // page takes the assignments mutex before the send mutex, so the tick never holds both. A change made
    // meanwhile marks its bank again and goes out at a later tick.
    std::vector<eBank> banks;
    bool sendLayerLinks = false;
    {
        // The tick never waits here: if a change holds the mutex, the pending flag stays up and
        // the next tick tries again.
        std::unique_lock<std::mutex> lock(mSendMutex, std::try_to_lock);
        if (!lock.owns_lock())
        {
            return;
        }
        for (int bank = 0; bank < NUMBER_OF_BANKS; ++bank)
        {
            const auto found = mBankIndex.find(bank);
            if (found != mBankIndex.end() && mSendBank[static_cast<size_t>(found->second)])
            {
                banks.push_back(static_cast<eBank>(bank));
                mSendBank[static_cast<size_t>(found->second)] = false;
            }
        }
        sendLayerLinks = mSendLayerLinks;
        mSendLayerLinks = false;
        // Lowered in the same locked section that takes the marks. Lowering it later could wipe
        // out the flag of a newer change and leave its mark unsent.
        mPending.store(false);
    }
    for (eBank bank : banks)
    {
        SendBank(bank);
    }
    if (sendLayerLinks)
    {
        SendLayerLinks();
    }
}

// Sends all layers of a bank, layer by layer and strip by strip, the order in which ReadKeys takes
// them in. The bank must be one in the index, since its table is used without a null test;
// ActionTick passes only such banks.
void cUIBankSwitcherManager::SendBank(eBank bank)
{
    std::vector<sChannelStripKey> keys;
    {
        std::lock_guard<std::mutex> lock(mAssignmentsMutex);
        const cChannelStripAssignments* assigned = Bank(mAssigned, bank);
        for (UBYTE layer = 0; layer < cChannelStripAssignments::kLayers; ++layer)
        {
            for (UBYTE strip = 0; strip < assigned->GetStripCount(); ++strip)
            {
                // Copied out so that the mutex is free again before the message is built and the
                // listeners are informed.
                keys.push_back(assigned->GetChannelStripKey(layer, strip));
            }
        }
    }
    // Each key takes two bytes, type and number, so a bank of 12 strips needs 24 bytes per layer.
    const auto length = static_cast<UWORD>(keys.size() * 2);
    cKivNetMessage& message = StartOwnChange(static_cast<UWORD>(kFirstAssignedParameter + bank), length);
    cStatusWriter writer(message, length);
    for (const sChannelStripKey& key : keys)
    {
        writer.Byte(key.mType);
        writer.Byte(key.mNumber);
    }
    // A record that was not completely written is not sent.
    if (writer.Complete(GetName()))
    {
        InformListeners(&message);
    }
}

void cUIBankSwitcherManager::SendLayerLinks()
{
    cKivNetMessage& message = StartOwnChange(kLayerLinkParameter, NUMBER_OF_BANKS);
    std::lock_guard<std::mutex> lock(mLayerLinkMutex);
    for (int bank = 0; bank < NUMBER_OF_BANKS; ++bank)
    {
        // The byte's place is the bank number, not the table index, so the length is the same for
        // every surface.
        message.SetUBYTE(BoolToUBYTE(mLayerLinked[bank]), bank);
    }
    InformListeners(&message);
}

// Reads a whole bank into the given table and lists the keys that differ. The caller holds the
// assignments mutex. True means the message was long enough, even if no key changed; no bank is
// marked for sending, so received keys do not go out again as an own change.
bool cUIBankSwitcherManager::ReadKeys(cKivNetMessage* message, std::vector<cChannelStripAssignments>& list,
                                      eBank bank, QList<sUIStripAssignmentEvent>& changes)
{
    const auto found = mBankIndex.find(bank);
    if (found == mBankIndex.end())
    {
        LOG_ERROR("No Index Bank %d", bank);
        return false;
    }
    cChannelStripAssignments& keys = list[static_cast<size_t>(found->second)];
    const size_t needed = static_cast<size_t>(cChannelStripAssignments::kLayers) * keys.GetStripCount() * 2;
    cStatusReader reader(*message);
    // Checked before the first key is stored, so a short message cannot leave a bank half updated.
    if (!reader.Has(needed))
    {
        LOG_ERROR("Strip assignments of bank %d: %d bytes, %d needed; ignored", bank, message->GetLength(),
                  static_cast<int>(needed));
        return false;
    }
    for (UBYTE layer = 0; layer < cChannelStripAssignments::kLayers; ++layer)
    {
        for (UBYTE strip = 0; strip < keys.GetStripCount(); ++strip)
        {
            sChannelStripKey key;
            key.mType = static_cast<eChannelStripType>(reader.Byte());
            key.mNumber = reader.Byte();
            if (key != keys.GetChannelStripKey(layer, strip))
            {
                keys.SetChannelStripKey(layer, strip, key);
                changes.append({bank, layer, strip, key});
            }
        }
    }
    return true;
}

void cUIBankSwitcherManager::NewLayerLinks(cKivNetMessage* message)
{
    cStatusReader reader(*message);
    if (!reader.Has(NUMBER_OF_BANKS))
    {
        LOG_ERROR("Layer links of %d bytes, %d needed; ignored", message->GetLength(), NUMBER_OF_BANKS);
        return;
    }
    std::lock_guard<std::mutex> lock(mLayerLinkMutex);
    for (UBYTE bank = 0; bank < NUMBER_OF_BANKS; ++bank)
    {
        const bool linked = UBYTEToBool(reader.Byte());
        // Only a link that really changes is stored and signalled, and the send mark is left
        // alone, so received links are not sent back by the tick.
        if (linked != mLayerLinked[bank])
        {
            mLayerLinked[bank] = linked;
            emit LayerLinkChanged(bank, linked);
        }
    }
}

void cUIBankSwitcherManager::EntrypointMessage(cKivNetMessage* message)
{
    const UWORD method = message->mMethod;
    const bool assigned = method >= kFirstAssignedParameter && method < kFirstAssignedParameter + NUMBER_OF_BANKS;
    if (assigned || (method >= kFirstVisibleParameter && method < kFirstVisibleParameter + NUMBER_OF_BANKS))
    {
        QList<sUIStripAssignmentEvent> changes;
        bool read = false;
        {
            // Held only while the table is read in. The listeners are told after it is released,
            // because they may ask for keys, which takes this same mutex.
            std::lock_guard<std::mutex> lock(mAssignmentsMutex);
            const UWORD first = assigned ? kFirstAssignedParameter : kFirstVisibleParameter;
            read = ReadKeys(message, assigned ? mAssigned : mVisible, static_cast<eBank>(method - first), changes);
        }
        if (!changes.isEmpty())
        {
            if (assigned)
            {
                // No listener is left out, since the change came by message and not from one of
                // them.
                TellListeners(changes, nullptr);
            }
            else
            {
                // The signal carries no keys; receivers fetch them with GetVisibleChannelStripKey.
                emit VisibleChannelStripsAssignmentsChanged();
            }
        }
        // A readable message is passed on even when it changed nothing, a too short one or one for
        // an unknown bank is not.
        if (read)
        {
            InformListeners(message);
        }
        return;
    }
    if (method == kLayerLinkParameter)
    {
        NewLayerLinks(message);
        return;
    }
    cNetObject::EntrypointMessage(message);
}
