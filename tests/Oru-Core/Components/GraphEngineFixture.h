#pragma once

// The dynamics graphs against the engine's own processing blocks: the engine fixture (registry, simulated DSP
// board, battery-backed image) with the compressor and the gate of input channel 1 as the engine makes them,
// a recording "screen" that stands for every other editor of those blocks, and the ticks and drags a test needs.

#include "Common/Audio/BoardLink/MardoDSPs.h"
#include "Common/AddressBook/EngineObjectNames.h"
#include "Common/AddressBook/EngineParameters.h"
#include "Common/Audio/Processing/Compressor.h"
#include "Common/Audio/Processing/Gate.h"
#include "KivNet/Core/SystemBuilder.h"
#include "KivNet/Core/ValueConversions.h"
#include "kit/EngineFixture.h"
#include "kit/MessagePump.h"
#include "kit/RecordingListener.h"
#include "ComponentsTestSupport.h"

#include <QApplication>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class cGraphEngineFixture : public cEngineFixture
{
protected:
    // The DSP and the blocks' places in its Y memory, as the input channels use them (equates 250/121 of the
    // compressors, 248/123 of the gates, slot 0).
    static constexpr int kDSP = 1;
    static ULONG Equate(UWORD index) { return cMardoDSPs::GetEquateValue(index); }

    void SetUp() override
    {
        cEngineFixture::SetUp();
        mScreen = std::make_unique<cRecordingListener>("Screen", 64);
    }
    void TearDown() override
    {
        {
            cRegistryLocker lock;
            mCompressor.reset();
            mGate.reset();
            mScreen.reset();
        }
        Drain();
        cEngineFixture::TearDown();
    }

    // Input channel 1's compressor and gate as the engine makes them.
    void MakeCompressor()
    {
        mCompressorName = ObjectName(OBJECT_INPUT_COMPRESSOR, 0);
        mCompressor = std::make_unique<cCompressorDriver>(mCompressorName.c_str(), DSP(kDSP), Equate(250),
                                                          Equate(121), mSRAM.get());
        Drain();
    }
    void MakeGate()
    {
        mGateName = ObjectName(OBJECT_INPUT_GATE, 0);
        mGate = std::make_unique<cGateDriver>(mGateName.c_str(), DSP(kDSP), Equate(248), Equate(123), mSRAM.get());
        Drain();
    }

    // A word of the DSP's Y memory after the queued commands went out.
    ULONG WordY(ULONG address)
    {
        FlushDSP();
        return DSPY(kDSP, address);
    }

    // Links every pair (engine object's method, graph driver's method) both ways, the engine's value at once.
    void LinkGraph(const std::string& engineObject, const std::string& driver,
                   const std::vector<std::pair<UWORD, UWORD>>& methods)
    {
        for (const auto& [engineMethod, driverMethod] : methods)
        {
            AddParameterLink(engineObject.c_str(), engineMethod, driver.c_str(), driverMethod, true, false, true);
        }
        LinkAll();
    }

    // The screen changes a parameter of an engine object (one word), as another editor would.
    void ScreenSends(const std::string& object, UWORD method, UWORD value)
    {
        mScreen->Send(Router()->FindObject(object.c_str())->GetHandle(), method, Bytes(value));
        Drain();
    }
    void ScreenSendsByte(const std::string& object, UWORD method, UBYTE value)
    {
        mScreen->Send(Router()->FindObject(object.c_str())->GetHandle(), method, {value});
        Drain();
    }
    // The word of an engine object's parameter as a new listener hears it (0xFFFF when nothing came).
    UWORD EngineWord(const std::string& object, UWORD method)
    {
        cRecordingListener probe("Probe", 0x100);
        probe.ListenTo(*Router()->FindObject(object.c_str()), method, true);
        Drain();
        const auto got = probe.WithMethod(method);
        return got.empty() || got.back().GetLength() < 2 ? 0xFFFF : got.back().GetUWORD(0);
    }

    // A drag of the left button from one point of the widget to another, in steps, then the release.
    static void Drag(QWidget* widget, const QPoint& from, const QPoint& to, int steps = 4)
    {
        SendMouse(widget, QEvent::MouseButtonPress, from);
        for (int step = 1; step <= steps; ++step)
        {
            SendMouse(widget, QEvent::MouseMove, from + (to - from) * step / steps);
        }
        SendMouse(widget, QEvent::MouseButtonRelease, to);
    }
    // A dispatch thread runs the engine's steps (each: engineStep under the registry lock, then the messages and an
    // action tick delivered there) while the GUI thread runs its own steps (with a repaint and the posted events
    // each); the engine starts once the GUI has run one step, and the GUI goes on until the engine is done.
    void RunDispatchWhileGuiPaints(int engineSteps, const std::function<void(int)>& engineStep, QWidget* widget,
                                   const std::function<void(int)>& guiStep)
    {
        std::atomic<bool> done{false};
        std::atomic<bool> painting{false};
        std::thread dispatch([&] {
            while (!painting)
            {
                std::this_thread::yield();
            }
            for (int i = 0; i < engineSteps; ++i)
            {
                {
                    cRegistryLocker lock;
                    engineStep(i);
                }
                DrainMessages(1000);
                PostActionTick();
                DrainMessages(1000);
            }
            done = true;
        });
        int step = 0;
        do
        {
            guiStep(step++);
            widget->repaint();
            QApplication::processEvents();
            painting = true;
        } while (!done);
        dispatch.join();
        RunPostedEvents();
        Drain();
    }
    // A word as the two data bytes of a message.
    static std::vector<UBYTE> Bytes(UWORD value) { return {static_cast<UBYTE>(value >> 8), static_cast<UBYTE>(value)}; }

    // Paints the widget once (which places its drag points) and gives the picture.
    static QImage Paint(QWidget* widget) { return widget->grab().toImage(); }

    std::string mCompressorName;
    std::unique_ptr<cCompressorDriver> mCompressor;
    std::string mGateName;
    std::unique_ptr<cGateDriver> mGate;
    std::unique_ptr<cRecordingListener> mScreen;
};
