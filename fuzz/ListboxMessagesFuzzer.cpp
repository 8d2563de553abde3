// Fuzz target: the outside bytes that reach the list boxes: messages of any parameter, length and content into
// the list box's switch and delta drivers and the combo box's switch driver, drops of any "text/plain" bytes
// into a drag-and-drop list box, with action ticks, row touches and list changes between them.
//
// The input: a list of steps, each a byte choosing what happens (modulo 6): 0, 1, 2 a message to the switch
// driver, the delta driver or the combo driver (then a parameter byte, modulo 6, and a length-counted data run),
// 3 an action tick, 4 a touch of a row (a row byte), 5 a drop (a y byte and a length-counted data run) or, when
// the y byte is odd, a new row count for the lists (the next byte, modulo 40).
//
// Besides the sanitizers, the run checks after every step that each list's selection is -1 or one of its rows
// and the combo box's a valid item or -1, and that a drop's row is -1 or a two-byte value.

#include "FuzzGround.h"
#include "FuzzMessages.h"
#include "FuzzTarget.h"

#include "KivNet/Core/RegistryRouter.h"
#include "Oru-Core/Components/Controls/ComboBoxSwitchDriverQObject.h"
#include "Oru-Core/Components/Controls/ComboBoxWidget.h"
#include "Oru-Core/Components/Lists/DragDropListboxWidget.h"
#include "Oru-Core/Components/Lists/ListboxControlDriverWrapper.h"
#include "kit/MessagePump.h"
#include "kit/RecordingListener.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>

#include <memory>
#include <vector>

namespace
{
constexpr int kMaximumSteps = 64;

class cCheckingDropListener : public cDragAndDropListboxWidgetListener
{
public:
    void ItemDropped(cDragAndDropListboxWidget*, QDropEvent* event) override
    {
        const int row = cDragAndDropListboxWidget::DecodeRow(event->mimeData());
        if (row < -1 || row > 0xFFFF)
        {
            FuzzSupport::Fail("a dropped row outside -1 ... 0xFFFF");
        }
    }
};

void Fill(cListboxWidget* list, int rows)
{
    list->DeleteAllItems();
    QStringList texts;
    for (int i = 0; i < rows; ++i)
    {
        texts << QString::number(i);
    }
    list->AddTextItems(texts);
}

void CheckList(const cListboxWidget& list)
{
    const int selected = list.GetSelectedIndex();
    if (selected < -1 || selected >= list.GetItemCount())
    {
        FuzzSupport::Fail("a list selection outside the rows");
    }
}
} // namespace

const FuzzTarget::tStart FuzzTarget::kStart = &FuzzGround::Start<FuzzGround::WIDGETS | FuzzGround::REGISTRY>;

void FuzzTarget::Run(cFuzzInput& input)
{
    {
        const FuzzSupport::tLockedListener sender = FuzzSupport::MakeLockedListener("Fuzz List Sender");
        auto switchList = std::make_unique<cDragAndDropListboxWidget>(nullptr);
        auto deltaList = std::make_unique<cListboxWidget>(nullptr);
        auto combo = std::make_unique<cComboBoxWidget>(nullptr);
        cCheckingDropListener dropListener;
        switchList->mDropListener = &dropListener;
        for (cListboxWidget* list : {static_cast<cListboxWidget*>(switchList.get()), deltaList.get()})
        {
            list->resize(120, 200);
            Fill(list, 12);
        }
        combo->addItems({"a", "b", "c", "d", "e"});
        new cListboxControlDriverWrapper(switchList.get(), "Fuzz Switch List", nullptr, 0);
        new cListboxControlDriverWrapper(deltaList.get(), "Fuzz Delta List", nullptr, 1);
        cControlAttachment* comboBinding = BindComboBox(combo.get(), "Fuzz Combo", nullptr);
        const UWORD targets[] = {GetRegistryRouter()->FindObject("Fuzz Switch List")->GetHandle(),
                                 GetRegistryRouter()->FindObject("Fuzz Delta List")->GetHandle(),
                                 comboBinding->GetNetObject()->GetHandle()};
        for (int step = 0; step < kMaximumSteps && !input.AtEnd(); ++step)
        {
            const UBYTE what = input.Byte() % 6;
            if (what <= 2)
            {
                const UWORD method = static_cast<UWORD>(PARAMETER_BASE + input.Byte() % 6);
                FuzzSupport::SendAndDrain(*sender, targets[what], method, input.Counted());
            }
            else if (what == 3)
            {
                PostActionTick();
                FuzzSupport::Drain();
            }
            else if (what == 4)
            {
                const int row = input.Byte();
                switchList->ClickRow(row % 16);
                deltaList->ClickRow(row % 16);
            }
            else
            {
                const UBYTE y = input.Byte();
                if (y % 2)
                {
                    const int rows = input.Byte() % 40;
                    Fill(switchList.get(), rows);
                    Fill(deltaList.get(), rows);
                }
                else
                {
                    QMimeData mime;
                    mime.setData("text/plain", input.Counted());
                    QDropEvent drop(QPoint(10, y), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
                    QApplication::sendEvent(switchList.get(), &drop);
                }
            }
            QApplication::sendPostedEvents();
            CheckList(*switchList);
            CheckList(*deltaList);
            if (combo->currentIndex() < -1 || combo->currentIndex() >= combo->count())
            {
                FuzzSupport::Fail("a combo index outside the items");
            }
        }
        combo.reset();
        if (GetRegistryRouter()->FindObject("Fuzz Combo"))
        {
            FuzzSupport::Fail("the combo box's driver outlived it");
        }
        switchList.reset();
        deltaList.reset();
    }
    FuzzSupport::ForgetRun();
}
