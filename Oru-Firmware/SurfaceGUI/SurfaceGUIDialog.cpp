/*
 * Lays out the simulated surface around the touch screen, fills it from what the surface's
 * hardware discovery reports, and takes it down again. The constructor builds the forms first,
 * then the banks, soft keys and talk key if there is a discovery, and links each group after its
 * drivers exist. The bank keys' group reports an index that selects the bank widget at the same
 * position in mBanks. TearDown deletes the children under the registry lock and is also what the
 * destructor relies on.
 */
#include "Oru-Firmware/SurfaceGUI/SurfaceGUIDialog.h"

#include "Common/Shared/Discovery/OruSurfaceHardwareDiscoveryBase.h"
#include "Common/Surface/OruSurface.h"
#include "Common/Surface/TR4400ChannelMapperDiscovery.h"
#include "KivNet/Core/NetObject.h"
#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"
#include "Oru-Core/Components/Binding/SwitchControlDriverWrapper.h"
#include "Oru-Core/Components/Controls/LabeledComponent.h"
#include "Oru-Core/Components/Controls/RadioButtonContainer.h"
#include "Oru-Core/Components/Controls/SwitchWidget.h"
#include "Oru-Core/Components/Frames/ColouredWidget.h"
#include "Oru-Core/Components/Frames/StyledPanel.h"
#include "Oru-Firmware/SurfaceGUI/ChannelBankWidget.h"
#include "Oru-Firmware/SurfaceGUI/ProcessingSimForm.h"
#include "Oru-Firmware/SurfaceGUI/RotaryFunctionSelectForm.h"
#include "Oru-Firmware/SurfaceGUI/SimControls.h"
#include "Oru-Firmware/SurfaceGUI/SoftKeysSimForm.h"
#include "Oru-Firmware/SurfaceGUI/TouchScreenSimForm.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QSpacerItem>

using namespace SimControls;

namespace
{
constexpr UWORD kState = 0x1000;
constexpr const char* kTalkDriver = "Control Surface Sim Talk Switch";
} // namespace

cSurfaceGUIDialog::cSurfaceGUIDialog(cOruUIManagerHolder* holder, QWidget* touchScreen, cOruSurface* surface,
                                     QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("cSurfaceGUIDialog"));
    resize(1565, 1070);
    setWindowTitle(QStringLiteral("Dialog"));
    // The simulated surface lies on a dark ground given by a style sheet; the touch screen lies beside it, not
    // inside it, so that its thousands of widgets keep the plain style (a style sheet on any ancestor would give
    // every one of them the style-sheet style and its rule caches) and look as on the console.
    mSurfaceArea = new QWidget(this);
    mSurfaceArea->setObjectName(QStringLiteral("mSurfaceArea"));
    // Takes the dialog's size as set by the resize above, so the ground covers the whole window;
    // the order matters.
    mSurfaceArea->setGeometry(rect());
    mSurfaceArea->setStyleSheet(QStringLiteral("background-color: rgb(15, 15, 15);"));
    {
        // The forms create network objects in their constructors. cTouchScreenSimForm takes this
        // lock again inside, so the lock has to allow nesting on one thread.
        cRegistryLocker lock;
        BuildForms(holder, surface);
    }
    if (touchScreen)
    {
        // The holder becomes the touch screen's parent and so its owner. Both are 800 by 600, so
        // the screen fills it exactly.
        touchScreen->setParent(mTouchScreenHolder);
        touchScreen->setGeometry(0, 0, 800, 600);
        // A new parent hides a widget: it shows again with the simulator.
        touchScreen->setVisible(true);
    }
    // Made before the early return below, so the group exists even when no bank keys are added. As
    // a direct child of the dialog it is deleted by TearDown.
    mBankGroup = new cRadioButtonContainer(this);
    // Without a discovery there is no bank list or console type to build from. The forms stay
    // visible, the second one for soft keys included, but without keys. cTouchScreenSimForm has
    // already asked for its links in its own constructor by this point.
    if (!surface || !surface->GetHardwareDiscovery())
    {
        return;
    }
    BuildBanks(holder, surface);
    const cOruSurfaceHardwareDiscoveryBase* discovery = surface->GetHardwareDiscovery();
    // Ten keys on indexes 0 to 9 reach the surface's user keys 01 to 10; the wide console's four
    // start at index 10 and reach 11 to 14.
    mSoftKeys1->AddSoftKeys(10, 0);
    mSoftKeys1->LinkToSurface(false);
    if (discovery->GetConsoleID() == cOruSurfaceHardwareDiscoveryBase::kConsoleIdWide)
    {
        mSoftKeys2->AddSoftKeys(4, 10);
        mSoftKeys2->LinkToSurface(false);
    }
    mProcessing->LinkToSurface(false);
    mCopyPasteReset->LinkToSurface(false);
    BuildTalk();
    // Selected before the signal is connected, so this call does not reach the slot; the direct
    // call at the end shows bank 0 and hides the others.
    mBankGroup->SetSelectedButtonIndex(0);
    connect(mBankGroup, QOverload<UBYTE>::of(&cRadioButtonContainer::SelectedButtonChanged), this,
            &cSurfaceGUIDialog::SelectedBankSwitchChanged);
    SelectedBankSwitchChanged(0);
}

cSurfaceGUIDialog::~cSurfaceGUIDialog()
{
    // Has to run here: left to QWidget's destructor, the forms would be deleted without the
    // registry lock. That destructor still deletes the touch screen's holder, with the touch
    // screen in it.
    TearDown();
}

void cSurfaceGUIDialog::TearDown()
{
    // The flag lets the owner call this early and the destructor call it again; the second call
    // does nothing.
    if (mTornDown)
    {
        return;
    }
    mTornDown = true;
    // The forms' network objects go while the registry lock is held. Every child but the touch screen's place
    // goes: the forms, the banks with their strips, the bank keys and their group, the talk key with its driver.
    cRegistryLocker lock;
    // Works on a copy because each delete changes children() itself. The QPointers cover a child
    // that goes together with another one: its entry turns null, and deleting null does nothing.
    QList<QPointer<QObject>> children;
    for (QObject* child : this->children())
    {
        if (child != mTouchScreenHolder)
        {
            children.append(child);
        }
    }
    for (const QPointer<QObject>& child : children)
    {
        delete child.data();
    }
    // These pointers now lead to deleted objects. Emptied, the lists and form getters give callers
    // nothing instead of a stale widget; GetTouchScreenHolder stays valid.
    mBanks.clear();
    mBankSwitches.clear();
    mBankGroup = nullptr;
    mTalk = nullptr;
    mBankHolder = nullptr;
    mBankSwitchesPanel = nullptr;
    mTalkForm = nullptr;
    mTFTSim = nullptr;
    mProcessing = nullptr;
    mSoftKeys1 = nullptr;
    mSoftKeys2 = nullptr;
    mRotaryFunctions = nullptr;
    mCopyPasteReset = nullptr;
    mSafesFreezeFlip = nullptr;
}

// The caller holds the registry lock. The forms are made without a parent and put on the ground by
// Place.
void cSurfaceGUIDialog::BuildForms(cOruUIManagerHolder* holder, cOruSurface* surface)
{
    mTFTSim = Place(new cTouchScreenSimForm(holder, nullptr), mSurfaceArea, "mTFTSim", QRect(1460, 10, 100, 481),
                    "background-color: rgb(255, 85, 0);");
    // The channel mapper is handed over as the source query only if the surface also has preamp
    // options; if any of the three is missing, the form gets null.
    const IcProcessingSourceQuery* sources =
        surface && surface->GetChannelMapper() && surface->GetPreAmpOptions() ? surface->GetChannelMapper() : nullptr;
    mProcessing = Place(new cProcessingSimForm(nullptr, sources), mSurfaceArea, "mProcessingForm", QRect(10, 15, 638, 398),
                        "background-color: rgb(85, 255, 127);");
    // Above the surface's ground and outside it: a plain light rectangle.
    mTouchScreenHolder = Place(new cColouredWidget(this, QColor(240, 240, 240)), this, "mTouchScreen",
                               QRect(655, 10, 800, 600));
    mSoftKeys1 = Place(new cSoftKeysSimForm(nullptr), mSurfaceArea, "mSoftKeysBank1Form", QRect(1330, 620, 110, 420),
                       "background-color: rgb(85, 170, 0);");
    mRotaryFunctions = Place(new cRotaryFunctionSelectForm(nullptr), mSurfaceArea, "mRotaryFunctionSelect",
                             QRect(690, 650, 100, 180));
    mCopyPasteReset = Place(new cCopyPasteResetSimForm(nullptr), mSurfaceArea, "mCopyPasteResetForm", QRect(702, 880, 70, 140));

    auto* bankSwitches = Place(new QWidget, mSurfaceArea, "mBankSwitchesWidget", QRect(110, 550, 431, 51));
    auto* outer = new QHBoxLayout(bankSwitches);
    outer->setObjectName(QStringLiteral("horizontalLayout"));
    outer->setSpacing(5);
    outer->setContentsMargins(0, 0, 0, 0);
    // Equal expanding spacers on both sides keep the panel in the middle, however many bank keys
    // it receives.
    outer->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* panel = new cStyledPanel(bankSwitches);
    panel->setObjectName(QStringLiteral("mBankSwitchesPanel"));
    mBankSwitchesPanel = panel;
    auto* inner = new QHBoxLayout(panel);
    // BuildBanks finds this layout by its object name, so a change here must be made there too.
    // The same goes for "mTalkButton" and BuildTalk.
    inner->setObjectName(QStringLiteral("mBankSwitchesLayout"));
    inner->setSpacing(5);
    inner->setContentsMargins(5, 5, 5, 5);
    outer->addWidget(panel);
    outer->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    mBankHolder = Place(new QWidget, mSurfaceArea, "mBankHolderWidget", QRect(10, 620, 660, 440));
    mSoftKeys2 = Place(new cSoftKeysSimForm(nullptr), mSurfaceArea, "mSoftKeysBank2Form", QRect(1450, 869, 110, 171),
                       "background-color: rgb(85, 170, 0);");
    mTalkForm = Place(new QWidget, mSurfaceArea, "mTalkForm", QRect(1460, 500, 100, 90), "");
    Place(new cLabeledComponent(nullptr), mTalkForm, "mTalkButton", QRect(0, 0, 100, 90));
    mSafesFreezeFlip = Place(new cSafesFreezeGEQFlipForm(nullptr), mSurfaceArea, "mSafesFreezeGEQFlipForm",
                             QRect(1475, 590, 70, 140), "background-color: rgb(200, 200, 0);");
}

// Needs a surface with a discovery, which the constructor has checked, and the panel from
// BuildForms. Each pass appends one widget and one key, so a key's position in the group equals
// its bank's position in mBanks.
void cSurfaceGUIDialog::BuildBanks(cOruUIManagerHolder* holder, cOruSurface* surface)
{
    const cOruSurfaceHardwareDiscoveryBase* discovery = surface->GetHardwareDiscovery();
    const std::vector<eBank>& banks = discovery->GetBankList();
    auto* layout = mBankSwitchesPanel->findChild<QHBoxLayout*>(QStringLiteral("mBankSwitchesLayout"));
    for (size_t i = 0; i < banks.size(); ++i)
    {
        const eBank bank = banks[i];
        auto* widget = new cChannelBankWidget(holder, mBankHolder);
        // Object names use the bank's value, the visible label its place in the list. With banks
        // of values 0 and 2, the second key reads "Bank 2" but is named "Bank Switch 3".
        widget->setObjectName(QStringLiteral("Channel Bank Widget %1").arg(bank + 1));
        mBanks.append(widget);
        {
            // Held for Setup alone; it is released before LinkToSurface is called.
            cRegistryLocker lock;
            widget->Setup(bank, discovery->GetStripOffsetForBank(bank), discovery->GetNumberOfStripsForBank(bank));
        }
        widget->LinkToSurface(false);

        auto* button = LabelledSwitch(nullptr, BUTTON_STYLE, LATCHING, QStringLiteral("Bank %1").arg(i + 1));
        button->setFixedSize(100, 40);
        button->setObjectName(QStringLiteral("Bank Switch %1").arg(bank + 1));
        mBankGroup->AddButton(button);
        mBankSwitches.append(button);
        // The key was made without a parent; adding it to the layout makes the panel its parent,
        // which then deletes it.
        layout->addWidget(button);
    }
}

void cSurfaceGUIDialog::BuildTalk()
{
    auto* component = mTalkForm->findChild<cLabeledComponent*>(QStringLiteral("mTalkButton"));
    // Creates the driver under the name the link below uses, so it must come first.
    Switch(component, ROUNDED_GREEN_STYLE, LATCHING, QStringLiteral("Talk"), kTalkDriver, &mTalk);
    // The simulated key is the source: the surface's talk switch takes its state (off) when linked.
    AddParameterLink(kTalkDriver, kState, "Control Surface Talk Switch", kState, true, false, true);
}

void cSurfaceGUIDialog::SelectedBankSwitchChanged(UBYTE index)
{
    // The others are hidden before the chosen one is shown, so two banks never overlap in the
    // holder. An index past the end hides them all, and an empty list is left alone.
    for (int i = 0; i < mBanks.size(); ++i)
    {
        if (i != index)
        {
            mBanks[i]->hide();
        }
    }
    if (index < mBanks.size())
    {
        mBanks[index]->show();
    }
}
