#pragma once

#include "Common/Shared/MeterPoint.h"
#include "KivNet/Core/NetObject.h"
#include "Oru-Core/Components/Frames/FormBase.h"
#include "Platform/PostedCalls.h"

#include <array>

class cExternalControllerInterface;
class cFormRows;
class cLabeledComponent;
class cListSelectionWidget;
class cListboxControlDriverWrapper;

// The menu in the input and mix meter pages' "METER SRC" context menus: it chooses the console-wide meter source
// points of the input and mix channels, which "Global Metering Sources" holds. Only the list of its own source type
// can be used; the other shows the current point greyed out. The menu is a network object linked both ways to
// "Global Metering Sources": a point received is selected in its list (on the GUI thread) and passed on, and
// selecting always sends the point, so the menu of the page's own kind echoes a point it receives once (which is
// how the page's meter sources learn the current point). GUI thread, messages on the dispatch thread.
class cMeteringSourceSelectMenu : public cFormBase, public cNetObject
{
    Q_OBJECT

public:
    enum eSourceType
    {
        SOURCE_INPUT = 0,
        SOURCE_MIX = 1,
    };
    // Its own points, linked with the global metering points of the same order.
    static constexpr UWORD M_INPUT_POINT = PARAMETER_BASE + 0;
    static constexpr UWORD M_MIX_POINT = PARAMETER_BASE + 1;
    // The points the lists offer, in their order.
    static const std::array<eMeterType, 4> kInputPoints;
    static const std::array<eMeterType, 6> kMixPoints;

    // Create it under the registry lock. controller: the touch-and-turn encoder that scrolls the list (null: none).
    cMeteringSourceSelectMenu(int sourceType, cExternalControllerInterface* controller, QWidget* parent);
    ~cMeteringSourceSelectMenu() override;

    void EntrypointMessage(cKivNetMessage* message) override;

    int GetSourceType() const { return mSourceType; }
    cListSelectionWidget* GetInputList() const;
    cListSelectionWidget* GetMixList() const;
    cListboxControlDriverWrapper* GetListDriver() const { return mListDriver; }

public slots:
    void InputSourcePointComboChanged(int Index);
    void MixSourcePointComboChanged(int Index);

private:
    void SendPoint(UWORD method, eMeterType type);
    // Selects the entry of the type in the list (none matching: the selection stays).
    void SelectPoint(cListSelectionWidget* list, const eMeterType* points, int count, UBYTE type);

    int mSourceType;
    cFormRows* mRows;
    cListboxControlDriverWrapper* mListDriver = nullptr;

private:
    // Calls from the network's threads, run on this object's thread.
    cPostedCalls* mPostedCalls = new cPostedCalls(this);
};
