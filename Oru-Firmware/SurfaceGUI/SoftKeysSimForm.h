#pragma once

#include "Oru-Core/Components/Binding/OwnedDrivers.h"

#include <QWidget>

#include <vector>

class QVBoxLayout;
class cLEDWidgetDriver;
class cSwitchControlDriverWrapper;

// One simulated user soft key with its LED: a momentary key "Soft <n>" whose driver "SoftKeysForm Button <n>"
// is linked both ways to the surface's "Control Surface User <nn> Switch", and an LED "SoftKeysForm LED <n>"
// that follows "Control Surface User <nn> LED" (n = index + 1).
class cSoftkeySimComponent : public QWidget
{
public:
    cSoftkeySimComponent(int index, QWidget* parent);
    ~cSoftkeySimComponent() override;

    void LinkToSurface(bool unlink);
    int GetIndex() const { return mIndex; }

private:
    int mIndex;
    cSwitchControlDriverWrapper* mWrapper = nullptr;
    cOwnedDrivers mDrivers;
    cLEDWidgetDriver* mLEDDriver = nullptr;
};

// A column of simulated soft keys.
class cSoftKeysSimForm : public QWidget
{
public:
    explicit cSoftKeysSimForm(QWidget* parent);
    ~cSoftKeysSimForm() override;

    // count keys with the indexes from first on, named "Softkey Sim <i>" from 1 within the form.
    void AddSoftKeys(int count, int firstIndex);
    void LinkToSurface(bool unlink);
    const std::vector<cSoftkeySimComponent*>& GetSoftKeys() const { return mKeys; }

private:
    QVBoxLayout* mLayout;
    std::vector<cSoftkeySimComponent*> mKeys;
};

// The Copy, Paste and Reset keys, linked both ways to the surface's switches, taking their states when linked.
class cCopyPasteResetSimForm : public QWidget
{
public:
    explicit cCopyPasteResetSimForm(QWidget* parent);
    ~cCopyPasteResetSimForm() override;

    void LinkToSurface(bool unlink);

private:
    cSwitchControlDriverWrapper* mWrappers[3] = {};
};
