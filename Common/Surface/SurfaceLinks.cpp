#include "Common/Surface/SurfaceLinks.h"

#include "KivNet/Core/RegistryRouter.h"
#include "KivNet/Core/SystemBuilder.h"

#include <cstdio>

namespace
{
// One link: source and destination (empty source or destination: "CS"), parameter and method, both ways,
// inform now.
struct sLink
{
    const char* mSource;
    UWORD mParameter;
    const char* mDestination;
    UWORD mMethod;
    bool mBothWays;
    bool mInformNow;
};

const char* const kCS = "";

const sLink kBankAndMeteringLinks[] = {
    {kCS, 0x2058, "Bank Switcher Manager", 0x1005, true, true},
    {kCS, 0x2059, "Bank Switcher Manager", 0x100C, false, false},
    {"Metering Repeater", 0x130D, "Control Surface Main Meter Left", 0x1000, false, false},
    {"Metering Repeater", 0x130E, "Control Surface Main Meter Right", 0x1000, false, false},
    {"Metering Repeater", 0x13EF, "Control Surface Gate Threshold Meter", 0x1000, false, false},
    {"Metering Repeater", 0x13EE, "Control Surface Gate GR Meter", 0x1000, false, false},
    {"Metering Repeater", 0x13F1, "Control Surface Comp Threshold Meter", 0x1000, false, false},
    {"Metering Repeater", 0x13F0, "Control Surface Compressor GR Meter", 0x1000, false, false},
    {"Metering Repeater", 0x1442, "Control Surface DeAtten Peak LED", 0x1000, false, true},
    {"Metering Repeater", 0x1443, "Control Surface PEQ Peak LED", 0x1000, false, true},
    {"Metering Repeater", 0x1444, "Control Surface Compressor Peak LED", 0x1000, false, true},
    {"Metering Repeater", 0x1445, "Control Surface PAFL Left Peak LED", 0x1000, false, true},
    {"Metering Repeater", 0x1446, "Control Surface PAFL Right Peak LED", 0x1000, false, true},
    {"Bank Switcher Manager", 0x1005, "Metering Repeater", 0x13FD, false, true},
};

const sLink kProcessingLinks[] = {
    {kCS, 0x1FFA, "Control Surface 48V LED", 0x1000, false, true},
    {kCS, 0x1FFB, "Control Surface Pad Switch", 0x1000, true, true},
    {kCS, 0x1FF4, "Control Surface HPF Rotary", 0x1000, true, true},
    {kCS, 0x1FF5, "Control Surface HPF In Switch", 0x1000, true, true},
    {kCS, 0x1FFC, "Control Surface Polarity LED", 0x1000, false, true},
    {"Control Surface HPF Select Switch", 0x1000, kCS, 0x1FF6, false, true},
    {"Control Surface Gain Select Switch", 0x1000, kCS, 0x1FFD, false, true},
    {kCS, 0x2007, "Control Surface Gate Threshold Rotary", 0x1000, true, false},
    {kCS, 0x200C, "Control Surface Gate In Switch", 0x1000, true, false},
    {"Control Surface Gate Select Switch", 0x1000, kCS, 0x200D, false, false},
};

const sLink kProcessingLinksAfterBands[] = {
    {kCS, 0x2021, "Control Surface PEQ In Switch", 0x1000, true, false},
    {"Control Surface PEQ Select Switch", 0x1000, kCS, 0x2022, false, false},
    {kCS, 0x202B, "Control Surface Comp Threshold Rotary", 0x1000, true, false},
    {kCS, 0x202D, "Control Surface Comp Ratio Gain Rotary - Child 01", 0x1000, true, false},
    {kCS, 0x202F, "Control Surface Comp Ratio Gain Rotary - Child 02", 0x1002, false, false},
    {kCS, 0x202E, "Control Surface Comp Ratio Gain Rotary - Child 02", 0x1000, true, false},
    {kCS, 0x2030, "Control Surface Compressor In Switch", 0x1000, true, false},
    {"Control Surface Compressor Select Switch", 0x1000, kCS, 0x2032, false, false},
    {"Control Surface Routing Select Switch", 0x1000, kCS, 0x2036, false, false},
};

const char* const kBands[] = {"LF", "LM", "HM", "HF"};

// The system builder waits for a missing end and holds every later link behind it, so the metering links are
// queued only when this program has a metering repeater.
bool HasMeteringRepeater()
{
    return SurfaceLinks::EndExists("Metering Repeater");
}

void Queue(const sLink& link, const std::string& cs)
{
    if ((std::string(link.mSource) == "Metering Repeater" || std::string(link.mDestination) == "Metering Repeater") &&
        !HasMeteringRepeater())
    {
        return;
    }
    const std::string source = *link.mSource ? link.mSource : cs;
    const std::string destination = *link.mDestination ? link.mDestination : cs;
    AddParameterLink(source.c_str(), link.mParameter, destination.c_str(), link.mMethod, link.mBothWays, false,
                     link.mInformNow);
}
} // namespace

bool SurfaceLinks::EndExists(const std::string& path)
{
    if (path.find('/') != std::string::npos)
    {
        return true;
    }
    return GetRegistryRouter() && GetRegistryRouter()->FindObject(path.c_str()) != nullptr;
}

UWORD SurfaceLinks::MonoMainMeter(const sMixerConfigurationSettings& mixer)
{
    const UBYTE mode = mixer.mMainMixMode;
    if (mode == MAIN_MIX_LR_MSUM || mode == MAIN_MIX_LR_M || mode == MAIN_MIX_LCR)
    {
        return static_cast<UWORD>(0x1295 + mixer.GetNumberOfMixChannel(STRIP_MONO_MAIN, 2));
    }
    return 0x1458;
}

UWORD SurfaceLinks::MonoMainPeak(const sMixerConfigurationSettings& mixer)
{
    const UBYTE mode = mixer.mMainMixMode;
    if (mode == MAIN_MIX_LR_MSUM || mode == MAIN_MIX_LR_M || mode == MAIN_MIX_LCR)
    {
        return static_cast<UWORD>(0x142E + mixer.GetNumberOfMixChannel(STRIP_MONO_MAIN, 2));
    }
    return 0x1459;
}

void SurfaceLinks::LinkMonoMain(const sMixerConfigurationSettings& mixer, bool unlink)
{
    if (!HasMeteringRepeater())
    {
        return;
    }
    AddParameterLink("Metering Repeater", MonoMainMeter(mixer), "Control Surface Main Meter Mono", 0x1000, false,
                     unlink, false);
    AddParameterLink("Metering Repeater", MonoMainPeak(mixer), "Control Surface PAFL Mono Peak LED", 0x1000, false,
                     unlink, false);
}

void SurfaceLinks::LinkStageTwo(const std::string& unitPrefix, const sMixerConfigurationSettings& mixer)
{
    const std::string cs = unitPrefix + "Channel Selector";
    for (size_t i = 0; i < 2; ++i)
    {
        Queue(kBankAndMeteringLinks[i], cs);
    }
    Queue(kBankAndMeteringLinks[2], cs);
    Queue(kBankAndMeteringLinks[3], cs);
    LinkMonoMain(mixer, false);
    for (size_t i = 4; i < sizeof kBankAndMeteringLinks / sizeof kBankAndMeteringLinks[0]; ++i)
    {
        Queue(kBankAndMeteringLinks[i], cs);
    }
    AddParameterLink((unitPrefix + "DCA Levels and Mutes").c_str(), 0x1033, "Control Surface PAFL LED", 0x1000, false,
                     false, true);
    AddParameterLink((unitPrefix + "Channel Mapper").c_str(), 0x104B, "Control Surface Talk Switch", 0x1000, true,
                     false, true);
    for (const sLink& link : kProcessingLinks)
    {
        Queue(link, cs);
    }
    char frequencyWidth[64];
    char child[80];
    char gain[64];
    for (int b = 0; b < 4; ++b)
    {
        std::snprintf(frequencyWidth, sizeof frequencyWidth, "Control Surface PEQ %s Freq Width Rotary", kBands[b]);
        std::snprintf(gain, sizeof gain, "Control Surface PEQ %s Gain Rotary", kBands[b]);
        std::snprintf(child, sizeof child, "%s - Child %02d", frequencyWidth, 2);
        AddParameterLink(cs.c_str(), static_cast<UWORD>(0x2011 + 4 * b), child, 0x1000, true, false, false);
        std::snprintf(child, sizeof child, "%s - Child %02d", frequencyWidth, 1);
        AddParameterLink(cs.c_str(), static_cast<UWORD>(0x2014 + 4 * b), child, 0x1002, false, false, false);
        AddParameterLink(cs.c_str(), static_cast<UWORD>(0x2012 + 4 * b), child, 0x1000, true, false, false);
        AddParameterLink(cs.c_str(), static_cast<UWORD>(0x2013 + 4 * b), gain, 0x1000, true, false, false);
    }
    for (const sLink& link : kProcessingLinksAfterBands)
    {
        Queue(link, cs);
    }
}
