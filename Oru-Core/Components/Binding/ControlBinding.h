#pragma once

#include "KivNet/Core/ContinuousController.h"
#include "KivNet/Core/KivNetTypes.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/RegistryRouter.h"
#include "Platform/PostedCalls.h"

#include <QByteArray>
#include <QObject>

#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

// The value a driver last sent to, or received from, one parameter: the rule that keeps a value that came from
// the engine from being sent back. A received value is recorded; a value read from the control is sent only
// when it differs from the last one sent or received. Floats that are not numbers always count as different.
// Read and written whole from the dispatch thread and the GUI thread.
template <typename T>
class tNoEchoValue
{
public:
    explicit tNoEchoValue(T initial = T{}) : mLast(initial) {}

    // A value from the network: the next tick will not send it back.
    void Received(T value) { mLast.store(value); }
    // A value read from the control: true, and recorded, when it is to go out.
    bool ShouldSend(T value)
    {
        if (Same(value, mLast.load()))
        {
            return false;
        }
        mLast.store(value);
        return true;
    }
    T Last() const { return mLast.load(); }

private:
    static bool Same(T a, T b)
    {
        if constexpr (std::is_floating_point_v<T>)
        {
            if (std::isnan(a) || std::isnan(b))
            {
                return false;
            }
        }
        return a == b;
    }

    std::atomic<T> mLast;
};

// One link an attachment made through its link vocabulary and has not undone: the target's name and parameter,
// the driver's parameter, and the way (both ways; the target the source).
struct sAttachmentLink
{
    QByteArray mObject;
    UWORD mParameter;
    UWORD mDriverParameter;
    bool mBothWays;
    bool mDrivenByTarget;

    bool operator==(const sAttachmentLink& other) const
    {
        return mObject == other.mObject && mParameter == other.mParameter &&
               mDriverParameter == other.mDriverParameter && mBothWays == other.mBothWays &&
               mDrivenByTarget == other.mDrivenByTarget;
    }
};

// What every binding between a touch-screen control and a parameter of a named network object is (the
// continuous controls, switches, lists, LEDs, graphs): one attachment per control, a Qt object that is a child of
// its control, with its driver, whose network object is registered under the driver's name. Every kind keeps the
// same rules:
// - lifetime: the driver is created and deleted while the registry lock is held, and is deleted as soon as the
//   control announces AboutToBeDeleted() (a direct connection), so no message or tick reaches a driver whose
//   control is going;
// - one link vocabulary on the driver's value parameter: Link (both ways, the target's value at once),
//   LinkOneWay (the control drives the target, the control's value at once), LinkRange (the target sets the
//   driver's range), each undone by the same call with unlink 1; every link made and not undone is recorded, so
//   that a check can hold it against the running engine, and an unlink of a link never made is recorded too;
// - the no-echo rule of tNoEchoValue: a value that came from the engine is not sent back;
// - one hand-over from the dispatch thread to the GUI thread (HandToGui), which drops what is pending when the
//   attachment goes first.
// The kinds whose attachment is nothing else derive from cControlBinding; the continuous kinds' attachment is at
// the same time the value interpreter of its texts (cUserControlDriverWrapper). Every attachment alive is
// listed (LiveAttachments). GUI thread, except HandToGui.
class cControlAttachment
{
public:
    virtual ~cControlAttachment();

    cControlAttachment(const cControlAttachment&) = delete;
    cControlAttachment& operator=(const cControlAttachment&) = delete;

    // Links the driver's value both ways with that parameter of the named object; the target is the source, so
    // the control first takes the target's current value. unlink 1 removes the same link.
    void Link(const char* objectName, UWORD parameter, UBYTE unlink);
    // The driver's value drives that parameter one way; the target takes the control's value at once, or with
    // informNow false only from the control's next change on.
    void LinkOneWay(const char* objectName, UWORD parameter, UBYTE unlink, bool informNow = true);
    // That parameter sets the driver's range, one way, at once. Kinds without a range log and do nothing.
    void LinkRange(const char* objectName, UWORD parameter, UBYTE unlink);

    // The driver's network object (null before it is made and after the control went).
    cNetObject* GetNetObject() const;
    bool HasDriver() const { return mOwned != nullptr; }
    // The Qt object that is this attachment (a child of its control).
    QObject* AttachmentObject() const { return mSelf; }
    // What the attachment is called in its errors and reports ("List box", "LINEAR", "Switch").
    QByteArray GetKindLabel() const { return KindLabel(); }

    // The links made and not undone, in the order made; the unlinks of links this attachment never made (a
    // missed unlink: the target named wrongly on the way back).
    const std::vector<sAttachmentLink>& GetLinks() const { return mLinks; }
    const std::vector<sAttachmentLink>& GetStrayUnlinks() const { return mStrayUnlinks; }

    // Any thread: runs the call on the attachment's thread, queued, in the order handed; dropped when the
    // attachment is deleted first. The call and what it captured wait under a mutex, so everything the caller
    // wrote before comes before the call, in a form the thread checker sees.
    void HandToGui(std::function<void()> call);

    // Every attachment alive, in the order made (GUI thread).
    static std::vector<const cControlAttachment*> LiveAttachments();

protected:
    // self: the Qt object this attachment is, a child of the control; control: a control with an
    // AboutToBeDeleted() signal (or null: the attachment then lives until it is deleted itself). The subclass
    // connects that signal with ConnectControl once its Qt object is whole.
    explicit cControlAttachment(QObject* self);

    // Connects the control's AboutToBeDeleted() to the given slot of the attachment's Qt object, directly.
    void ConnectControl(QObject* control, const char* slot);

    // Makes the driver under the registry lock and takes it over.
    template <class tDriver, class tMake>
    tDriver* CreateDriver(tMake&& make)
    {
        tDriver* driver = nullptr;
        {
            cRegistryLocker lock;
            driver = make();
            if (driver)
            {
                mOwned = std::make_unique<tOwned<tDriver>>(driver);
            }
        }
        return driver;
    }
    // Deletes the driver under the registry lock and forgets its links; a second call finds nothing.
    void ReleaseDriver();

    // The driver's parameters the link vocabulary works on; a range parameter of 0 means none.
    virtual UWORD ValueParameter() const;
    virtual UWORD RangeParameter() const;
    virtual QByteArray KindLabel() const;
    // Runs under the registry lock just before the driver is deleted: subclasses forget their typed pointers.
    virtual void DriverAboutToBeDeleted() {}
    // Runs once the driver has gone (outside the lock).
    virtual void DriverGone() {}

    // Runs the calls handed over (the attachment's Qt object's slot RunHanded calls it: a named slot, so that
    // nothing of the hand-over but the queue's mutex is shared between the threads).
    void RunHandedCalls() { mHanded.RunAll(); }

    // A link of the driver's value parameter: drivenByTarget true makes the target the source.
    void AddLink(const char* objectName, UWORD parameter, UWORD driverParameter, bool bothWays, bool drivenByTarget,
                 UBYTE unlink, bool informNow);

private:
    struct sOwned
    {
        virtual ~sOwned() = default;
        virtual cNetObject* NetObject() const = 0;
    };
    template <class tDriver>
    struct tOwned final : sOwned
    {
        explicit tOwned(tDriver* driver) : mDriver(driver) {}
        cNetObject* NetObject() const override
        {
            // A driver is either a network object itself (the graphs) or owns one.
            if constexpr (std::is_base_of_v<cNetObject, tDriver>)
            {
                return mDriver.get();
            }
            else
            {
                return mDriver->GetNetObject();
            }
        }
        std::unique_ptr<tDriver> mDriver;
    };

    void Record(const sAttachmentLink& link, bool unlink);

    QObject* mSelf;
    std::unique_ptr<sOwned> mOwned;
    std::vector<sAttachmentLink> mLinks;
    std::vector<sAttachmentLink> mStrayUnlinks;
    cPostedCallQueue mHanded;
};

// The attachment of the kinds that are nothing else: switches, lists, LEDs, graphs, endless rotaries.
class cControlBinding : public QObject, public cControlAttachment
{
    Q_OBJECT

public:
    explicit cControlBinding(QObject* control);
    ~cControlBinding() override;

signals:
    // The driver was deleted (the control went, or the binding did).
    void DriverReleased();

protected:
    void DriverGone() override { emit DriverReleased(); }

private slots:
    void ControlAboutToBeDeleted();
    void RunHanded() { RunHandedCalls(); }
};

// A binding that owns one driver of a known type, for controls that make their driver themselves (the graphs,
// LEDs and endless rotaries): Bind makes it under the registry lock, and it goes with the control's
// AboutToBeDeleted(), with Release, or with the binding.
template <class tDriver>
class tDriverBinding : public cControlBinding
{
public:
    using cControlBinding::cControlBinding;
    ~tDriverBinding() override { ReleaseDriver(); }

    template <class tMake>
    tDriver* Bind(tMake&& make)
    {
        ReleaseDriver();
        mDriver = CreateDriver<tDriver>(std::forward<tMake>(make));
        return mDriver;
    }
    void Release() { ReleaseDriver(); }
    tDriver* GetDriver() const { return mDriver; }

protected:
    void DriverAboutToBeDeleted() override { mDriver = nullptr; }
    // Continuous drivers (their controller's 0x1002) have a range; the others none.
    UWORD RangeParameter() const override
    {
        if constexpr (std::is_base_of_v<cContinuousControllerDriver, tDriver>)
        {
            return M_CONTINUOUS_CONTROLLER_RANGE;
        }
        else
        {
            return 0;
        }
    }

private:
    tDriver* mDriver = nullptr;
};

// Binds a driver that is made as a Qt child of its control, as its class always makes itself: the new binding of
// that control makes it under the registry lock and takes it from the control, so the binding alone deletes it.
template <class tDriver, class tMake>
tDriverBinding<tDriver>* BindChildDriver(QObject* control, tMake&& make)
{
    auto* binding = new tDriverBinding<tDriver>(control);
    binding->Bind([&] {
        tDriver* driver = make();
        driver->setParent(nullptr);
        return driver;
    });
    return binding;
}
