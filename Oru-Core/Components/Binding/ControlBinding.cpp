/*
 * Keeps a control's driver, its parameter links and the list of living attachments in step. Link,
 * LinkOneWay and LinkRange all go through AddLink, which records the link and then makes or
 * removes it in the engine. ReleaseDriver ends this: it runs when the control announces its
 * deletion or the binding is destroyed, whichever comes first, and later calls find no driver.
 */
#include "Oru-Core/Components/Binding/ControlBinding.h"

#include "KivNet/Core/LogRoutines.h"
#include "KivNet/Core/SystemBuilder.h"

#include <algorithm>
#include <mutex>

namespace
{
constexpr UWORD kValueParameter = PARAMETER_BASE + 0;

// The attachments alive, in the order made. Made and deleted on the GUI thread; the mutex keeps a test that
// makes one elsewhere from corrupting the list.
std::mutex& LiveMutex()
{
    static std::mutex mutex;
    return mutex;
}
std::vector<const cControlAttachment*>& LiveList()
{
    // Built on first use, so an attachment made during static initialisation still finds a list.
    static std::vector<const cControlAttachment*> list;
    return list;
}
} // namespace

cControlAttachment::cControlAttachment(QObject* self)
    : mSelf(self)
{
    std::lock_guard<std::mutex> lock(LiveMutex());
    LiveList().push_back(this);
}

cControlAttachment::~cControlAttachment()
{
    {
        std::lock_guard<std::mutex> lock(LiveMutex());
        auto& list = LiveList();
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    // A subclass that owns a typed pointer released its driver already; this catches the rest.
    if (mOwned)
    {
        cRegistryLocker lock;
        // Reset directly rather than through ReleaseDriver: in this destructor the subclass is
        // already gone, so its DriverAboutToBeDeleted and DriverGone could no longer be reached.
        mOwned.reset();
    }
}

std::vector<const cControlAttachment*> cControlAttachment::LiveAttachments()
{
    std::lock_guard<std::mutex> lock(LiveMutex());
    // The copy is taken under the lock, but the pointers in it stay valid only while their
    // attachments live.
    return LiveList();
}

void cControlAttachment::ConnectControl(QObject* control, const char* slot)
{
    // The signal is looked up by name because the control is known only as a QObject; a control
    // without it is left unconnected.
    if (control && control->metaObject()->indexOfSignal("AboutToBeDeleted()") >= 0)
    {
        QObject::connect(control, SIGNAL(AboutToBeDeleted()), mSelf, slot, Qt::DirectConnection);
    }
}

void cControlAttachment::ReleaseDriver()
{
    if (!mOwned)
    {
        return;
    }
    {
        cRegistryLocker lock;
        // Must come before the reset, so that a subclass drops its typed pointer while the driver
        // still exists.
        DriverAboutToBeDeleted();
        mOwned.reset();
    }
    // The driver's object left the registry, and its links with it.
    mLinks.clear();
    // By now HasDriver is false and the links are empty, so whoever hears of the release sees the
    // final state.
    DriverGone();
}

cNetObject* cControlAttachment::GetNetObject() const
{
    return mOwned ? mOwned->NetObject() : nullptr;
}

UWORD cControlAttachment::ValueParameter() const
{
    return kValueParameter;
}

UWORD cControlAttachment::RangeParameter() const
{
    return 0;
}

QByteArray cControlAttachment::KindLabel() const
{
    return QByteArrayLiteral("Control");
}

void cControlAttachment::Record(const sAttachmentLink& link, bool unlink)
{
    // All five fields must match: a link made with Link is not found by an unlink through
    // LinkOneWay, whose direction flags differ. A repeated link is recorded once, so one unlink
    // clears it.
    const auto found = std::find(mLinks.begin(), mLinks.end(), link);
    if (!unlink)
    {
        if (found == mLinks.end())
        {
            mLinks.push_back(link);
        }
        return;
    }
    if (found != mLinks.end())
    {
        mLinks.erase(found);
        return;
    }
    LOG_ERROR("%s %s: unlink of %s parameter %u, which it had not linked", KindLabel().constData(),
              GetNetObject() ? GetNetObject()->GetName() : "", link.mObject.constData(),
              static_cast<unsigned>(link.mParameter));
    mStrayUnlinks.push_back(link);
}

void cControlAttachment::AddLink(const char* objectName, UWORD parameter, UWORD driverParameter, bool bothWays,
                                 bool drivenByTarget, UBYTE unlink, bool informNow)
{
    const cNetObject* object = GetNetObject();
    if (!object || !objectName)
    {
        LOG_ERROR("%s link to %s without %s", KindLabel().constData(), objectName ? objectName : "nothing",
                  object ? "a target" : "a driver");
        return;
    }
    // informNow is not part of the record, so an unlink matches whichever value the link was made
    // with.
    Record({QByteArray(objectName), parameter, driverParameter, bothWays, drivenByTarget}, unlink != 0);
    if (drivenByTarget)
    {
        // The source comes first in the call, so the two branches differ only in which side takes
        // that place.
        AddParameterLink(objectName, parameter, object->GetName(), driverParameter, bothWays, unlink != 0, informNow);
    }
    else
    {
        AddParameterLink(object->GetName(), driverParameter, objectName, parameter, bothWays, unlink != 0, informNow);
    }
}

void cControlAttachment::Link(const char* objectName, UWORD parameter, UBYTE unlink)
{
    AddLink(objectName, parameter, ValueParameter(), true, true, unlink, true);
}

void cControlAttachment::LinkOneWay(const char* objectName, UWORD parameter, UBYTE unlink, bool informNow)
{
    AddLink(objectName, parameter, ValueParameter(), false, false, unlink, informNow);
}

void cControlAttachment::LinkRange(const char* objectName, UWORD parameter, UBYTE unlink)
{
    const UWORD range = RangeParameter();
    if (range == 0)
    {
        LOG_ERROR("LinkRange called for %s", KindLabel().constData());
        return;
    }
    AddLink(objectName, parameter, range, false, true, unlink, true);
}

void cControlAttachment::HandToGui(std::function<void()> call)
{
    // One queued run takes every call waiting when it runs; it is dropped with the attachment's Qt object.
    if (call && mHanded.Add(std::move(call)))
    {
        // The slot is found by name at run time, so the Qt object behind mSelf must declare
        // RunHanded.
        QMetaObject::invokeMethod(mSelf, "RunHanded", Qt::QueuedConnection);
    }
}

cControlBinding::cControlBinding(QObject* control)
    : QObject(control)
    , cControlAttachment(this)
{
    // Connected here and not in the cControlAttachment constructor, because the slot belongs to
    // this class and is known to Qt only once this constructor's body runs.
    ConnectControl(control, SLOT(ControlAboutToBeDeleted()));
}

cControlBinding::~cControlBinding()
{
    // Released while this class is still whole, so DriverGone can still emit DriverReleased; after
    // a subclass has released, this does nothing.
    ReleaseDriver();
}

void cControlBinding::ControlAboutToBeDeleted()
{
    ReleaseDriver();
}
