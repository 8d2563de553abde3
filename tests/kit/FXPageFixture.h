#pragma once

// The console's FX page on the whole console in this process (the shell fixture): the effects' clock a settable
// one that moves 40 ms with every tick, library entries of type "FX" stored before the page is made, the page shown
// through its menu handler, and an editor that loads programs into the engine's units as another screen would.
// Header only: tests that include it link OruFirmware.

#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Core/MardoBox.h"
#include "Common/Audio/Effects/FXClock.h"
#include "Common/Audio/Effects/FXManagerNetObject.h"
#include "Common/Audio/Effects/FXProgramDefine.h"
#include "Common/Audio/Effects/FXSlotAddresses.h"
#include "Oru-Core/FXUnits/FXRack.h"
#include "Oru-Core/FXUnits/FXUnit.h"
#include "Oru-Core/FXUnits/FXUnitButton.h"
#include "Oru-Core/TouchScreen/Forms/FXForm.h"
#include "Oru-Core/TouchScreen/Shell/MenuHandlers.h"
#include "Oru-Core/UIModel/Storage/LibraryManager.h"
#include "kit/FXStatusBytes.h"
#include "kit/RecordingListener.h"
#include "kit/ShellFixture.h"

#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class cFXPageFixture : public cShellFixture
{
public:
    // A library entry: its name, location and the program its status holds.
    struct sFXEntry
    {
        const char* mName;
        eLibraryLocation mLocation;
        UWORD mProgram;
    };

protected:
    void TearDown() override
    {
        {
            cRegistryLocker lock;
            mEditor.reset();
        }
        cShellFixture::TearDown();
    }

    // The console with the entries in its library and the FX page on show; false when a part did not come up.
    bool StartOnTheFXPage(const std::vector<sFXEntry>& entries)
    {
        if (!StartConsole())
        {
            return false;
        }
        for (const sFXEntry& entry : entries)
        {
            sLibrary library;
            library.mKey = sLibraryKey(QString::fromLatin1(entry.mName), entry.mLocation, QStringLiteral("FX"));
            const std::vector<UBYTE> status = FXStatus::Bytes(3, entry.mProgram, entry.mName, {});
            library.mData.append(
                QByteArray(reinterpret_cast<const char*>(status.data()), static_cast<int>(status.size())));
            if (!Holder()->GetLibraryManager()->AddLibraryToList(library))
            {
                return false;
            }
        }
        mEditor = std::make_unique<cRecordingListener>("FX Editor", 8);
        mDialog->TFTSwitchStateChanged(TFT_SWITCH_FX);
        Run(20);
        auto* handler = static_cast<cFXMenuHandler*>(mDialog->GetScreenHandler(TFT_SWITCH_FX));
        mForm = handler->GetFXForm();
        return mForm && mDialog->GetCurrentPage() == handler->GetExistingPage();
    }

    static cOruUIManagerHolder* Holder() { return cOruUIManagerHolder::Instance(); }
    static cFXUnit* Unit(UBYTE unit) { return Holder()->GetFXRack()->GetFXUnit(unit); }
    cMardoBox* Engine() const { return mApplication->GetEngineRoot(); }

    // Ticks as the console runs them, each 40 ms on the effects' clock.
    void Run(int ticks)
    {
        for (int i = 0; i < ticks; ++i)
        {
            mClock.Advance(40);
            Pump();
        }
    }
    bool RunUntilFX(const std::function<bool()>& condition, int ticks = 200)
    {
        for (int i = 0; i < ticks && !condition(); ++i)
        {
            Run(1);
        }
        return condition();
    }

    // A status sent to a unit's engine object, as another screen or an editor sends it (with the parameter values
    // given, the rest 0); whether the rack then shows the program.
    bool Load(UBYTE unit, UWORD program, const char* name, const std::vector<UWORD>& values = {})
    {
        const std::string object = "FX Manager 0" + std::to_string(unit + 1);
        const cNetObject* manager = Router()->FindObject(object.c_str());
        if (!manager)
        {
            return false;
        }
        mEditor->Send(manager->GetHandle(), M_ALL_SET_CURRENT_STORE, FXStatus::Bytes(3, program, name, values));
        const bool shown = RunUntilFX([unit, program] { return Unit(unit)->GetProgramType() == program; });
        Run(6);
        return shown;
    }

    // The unit runs the program with the factory preset of the build's factory library (installed into the root
    // before the console started, FactoryContent::Install), recalled as the library page recalls it; a program the
    // library leaves out (a test program) is loaded as an editor loads it, its values 0. Whether the rack shows it.
    bool LoadFactoryPreset(UBYTE unit, UWORD program)
    {
        QList<sLibraryKey> keys;
        cLibraryManager* libraries = Holder()->GetLibraryManager();
        libraries->GetLibraryKeys(keys, LIBRARY_LOCATION_FACTORY, QStringLiteral("FX"));
        for (const sLibraryKey& key : keys)
        {
            const tLibraryData data = libraries->GetCopyOfLibraryDataList(key);
            if (!data.isEmpty() && data.first().size() >= 3 && static_cast<UBYTE>(data.first().at(2)) == program)
            {
                const std::string object = "FX Manager 0" + std::to_string(unit + 1);
                libraries->RecallObjectsFromLibrary(key, {QString::fromStdString(object)});
                const bool shown = RunUntilFX([unit, program] { return Unit(unit)->GetProgramType() == program; });
                Run(6);
                return shown;
            }
        }
        return Load(unit, program, cFXProgramDefine::GetProgramName(program));
    }

    // A word of a unit's slot on its DSP, once the engine has sent what it holds.
    ULONG SlotWord(UBYTE unit, cBoardSimulator::eMemory memory, eFXArea area, ULONG offset)
    {
        Engine()->GetUSBManager()->USBStart();
        return mBoard->DSPMemory(cFXSlotAddresses::DSPOfUnit(unit), memory,
                                 static_cast<std::uint16_t>(cFXSlotAddresses(unit)[area] + offset));
    }

    // A tap on a widget that is on show.
    static void Click(QWidget* widget)
    {
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isVisible()) << widget->objectName().toStdString();
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
        QApplication::processEvents();
    }

    // The program loaded into the panel unit (with the parameter values given, the rest 0) and the unit shown;
    // its front panel, of the class asked for.
    template <class tPanel>
    tPanel* Show(UWORD program, const char* name, const std::vector<UWORD>& values = {})
    {
        if (!Load(mPanelUnit, program, name, values))
        {
            return nullptr;
        }
        QTest::mouseClick(mForm->GetUnitButton(mPanelUnit), Qt::LeftButton);
        RunUntilFX([this] { return dynamic_cast<tPanel*>(mForm->GetFrontPanel(mPanelUnit)) != nullptr; });
        Settle(4);
        Run(4);
        auto* panel = dynamic_cast<tPanel*>(mForm->GetFrontPanel(mPanelUnit));
        return panel && panel->isVisible() ? panel : nullptr;
    }

    // The surface's touch-and-turn encoder turned (away from whichever end the value sits at) until the value moves;
    // whether it moved.
    bool TurnTouchAndTurnUntilChanged(const std::function<UWORD()>& value)
    {
        constexpr int kTouchAndTurnSlot = 39;
        const UWORD before = value();
        Settle(4);
        mProcessingBoard->TurnRotary(kTouchAndTurnSlot, 20);
        if (!RunUntilFX([&] { return value() != before; }, 20))
        {
            mProcessingBoard->TurnRotary(kTouchAndTurnSlot, -20);
        }
        const bool changed = RunUntilFX([&] { return value() != before; });
        Run(6);
        return changed;
    }

    // A parameter's current raw value in the panel unit's engine object.
    UWORD EngineValue(ULONG type, ULONG subType = IFX_SUB_NULL)
    {
        const std::string object = "FX Manager 0" + std::to_string(mPanelUnit + 1);
        auto* manager = dynamic_cast<cFXManagerNetObject*>(Router()->FindObject(object.c_str()));
        return manager ? manager->GetCurrentValue(type, subType) : UWORD{0};
    }

    // A raw value of parameter i sent to the panel unit's engine object, as another screen sends it.
    void SendValue(UWORD parameter, UWORD value)
    {
        const std::string object = "FX Manager 0" + std::to_string(mPanelUnit + 1);
        const cNetObject* manager = Router()->FindObject(object.c_str());
        ASSERT_NE(manager, nullptr);
        mEditor->Send(manager->GetHandle(), static_cast<UWORD>(sFXManagerParameters::P_FIRST_VALUE + parameter),
                      {static_cast<UBYTE>(value >> 8), static_cast<UBYTE>(value)});
    }

    // The unit whose panel Show brings up.
    UBYTE mPanelUnit = 2;
    cSettableFXClock mClock;
    cInstalledFXClock mInstalledClock{mClock};
    std::unique_ptr<cRecordingListener> mEditor;
    cFXForm* mForm = nullptr;
};
