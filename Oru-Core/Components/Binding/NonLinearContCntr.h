#pragma once

#include "KivNet/Core/AudioDriver.h"
#include "KivNet/Core/NetObject.h"
#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"

#include <atomic>

class cNonLinearContCntrDriver;
class cUserControl;

// The parameter values a non-linear control steps through, ascending; LastIndex + 1 entries. Supplied by the
// form and never owned here.
struct sNonLinearTable
{
    const UWORD* Values;
    UBYTE LastIndex;
};

constexpr UWORD M_NON_LINEAR_VALUE = PARAMETER_BASE + 0;
constexpr UWORD M_NON_LINEAR_TOUCHED = PARAMETER_BASE + 1;
constexpr UWORD M_NON_LINEAR_VALUE_RANGE = PARAMETER_BASE + 2;
constexpr UWORD M_NON_LINEAR_FLAG = PARAMETER_BASE + 3;
constexpr UWORD M_NON_LINEAR_INDEX = PARAMETER_BASE + 4;
constexpr UWORD M_NON_LINEAR_INDEX_RANGE = PARAMETER_BASE + 5;

// The network side of a non-linear control: 6 parameters, on the tick list. On each tick it polls its driver and
// sends the value (0x1000) and then the index (0x1004) when either changed since it was last sent or received;
// the first tick only records the value. Dispatch thread, under the registry lock.
class cNonLinearContCntrNetObject : public cNetObject
{
public:
    cNonLinearContCntrNetObject(const char* name, cNonLinearContCntrDriver* driver);
    ~cNonLinearContCntrNetObject() override;

    void EntrypointMessage(cKivNetMessage* message) override;
    void ActionTick() override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD method, UWORD parameter) override;

private:
    void SendRange(UWORD connectionId, UWORD handle, UWORD method, UWORD low, UWORD high);

    UWORD mLastValue = 0;
    UWORD mLastIndex = 0;
    bool mFirstTick = true;
    cNonLinearContCntrDriver* mDriver;
};

// A value chosen from a table by an index: values outside the table's span are limited to its ends, indexes to
// the allowed range. Create and delete it under the registry lock.
class cNonLinearContCntrDriver : public cAudioDriver
{
public:
    cNonLinearContCntrDriver(const char* name, const sNonLinearTable* table);
    ~cNonLinearContCntrDriver() override;

    // Limits the index to the allowed range; a new index takes its table value and runs IndexChanged. Returns
    // the index.
    UWORD SetIndex(UWORD index);
    // Stores the value kept within the table's span, takes the index of the first entry not below it (limited to
    // the allowed range) and runs IndexChanged when the index changed. Returns the value.
    UWORD SetValue(UWORD value);

    UWORD GetValue() const { return mValue.load(); }
    UWORD GetIndex() const { return mIndex.load(); }
    UWORD GetLowestIndex() const { return mLowestIndex; }
    UWORD GetHighestIndex() const { return mHighestIndex; }
    UWORD GetMinimumValue() const;
    UWORD GetMaximumValue() const;

    // The same link vocabulary as the other kinds, on the value (0x1000).
    void Link(const char* objectName, UWORD parameter, UBYTE unlink);
    void LinkOneWay(const char* objectName, UWORD parameter, UBYTE unlink);

    virtual void IndexChanged() {}
    // At the start of every action tick.
    virtual void Poll() {}

protected:
    const sNonLinearTable* mTable;

private:
    UWORD Entry(UWORD index) const { return mTable->Values[index]; }

    std::atomic<UWORD> mValue;
    std::atomic<UWORD> mIndex{0};
    UWORD mLowestIndex = 0;
    UWORD mHighestIndex;
};

// The first value of a table (0 without one): where a driver of it starts.
UWORD FirstNonLinearValue(const sNonLinearTable* table);

// Ties a non-linear driver to a touch control: a drag moves the control freely, the next tick picks the nearest
// entry, sends it, and snaps the control to that entry's position. Each entry is also handed to the interpreter of
// the control's texts when the driver has one (the attachment of a bound control, or the driver object itself).
// Create and delete it under the registry lock.
class cUserControlNonLinearDriver : public cNonLinearContCntrDriver
{
public:
    cUserControlNonLinearDriver(cUserControl* control, const char* name, const sNonLinearTable* table,
                                cKivCCValueInterpreterQObject* texts);
    ~cUserControlNonLinearDriver() override;

    // (index - lowest index) / (highest index - lowest index); 0 for a table of one entry.
    virtual float PositionOfIndex(UWORD index) const;

    void IndexChanged() override { UpdateControl(); }
    void Poll() override { UpdateFromControl(); }

    // The GUI thread: a position other than the current entry's marks the control as moved.
    void ControlMoved(float position);
    // Set once, before the driver's first tick.
    void SetTexts(cKivCCValueInterpreterQObject* texts) { mTexts = texts; }
    cUserControl* GetControl() const { return mControl; }

protected:
    virtual void UpdateControl();
    virtual void UpdateFromControl();

private:
    cUserControl* mControl;
    cKivCCValueInterpreterQObject* mTexts;
    std::atomic<bool> mMoved{false};
};

// The same as a driver object a screen makes and owns itself, without an attachment: the driver and the value
// interpreter of its texts in one.
class cUserControlNonLinearCCDriverQObject : public cKivCCValueInterpreterQObject, public cUserControlNonLinearDriver
{
    Q_OBJECT

public:
    cUserControlNonLinearCCDriverQObject(sKivCCFormat format, cUserControl* control, const char* name,
                                         const sNonLinearTable* table, cExternalControllerInterface* manager);
    ~cUserControlNonLinearCCDriverQObject() override;

public slots:
    void PositionChanged(float Position) { ControlMoved(Position); }
};

// The touch-and-turn attachment of a non-linear driver's control under its object name: the index and its range
// (0x1004 and 0x1005), absolute. Nothing without a manager or an object.
void AttachNonLinearControl(cKivCCValueInterpreterQObject& interpreter, cUserControl* control,
                            const cNetObject* object, cExternalControllerInterface* manager);
