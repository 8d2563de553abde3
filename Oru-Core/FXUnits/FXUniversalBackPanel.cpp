// The back panel that is built for every unit: its rear pictures and its text colours follow the unit's effect
// family.

#include "Oru-Core/FXUnits/FXBackPanel.h"

#include "Common/Shared/FXUnitTypes.h"
#include "Common/Shared/TextStyles.h"
#include "Oru-Core/Components/Pictures/TextDisplay.h"
#include "Oru-Core/FXUnits/FXImages.h"
#include "Oru-Core/FXUnits/FXUnit.h"

#include <array>

namespace
{
constexpr int kFamilies = cFXUniversalBackPanel::kSkinnedFamilies;

// Each family's text colour: a light tint of the family's own colour, bright enough to read on the dark rear
// plate (whose tint is a tenth of that colour) at 4.5:1 or better.
const QRgb kFamilyTints[kFamilies] = {
    qRgb(200, 204, 212), // empty slot
    qRgb(160, 186, 255), // reverb
    qRgb(130, 222, 222), // digital delay
    qRgb(255, 160, 160), // flanger
    qRgb(150, 196, 255), // chorus
    qRgb(255, 196, 130), // doubler
    qRgb(222, 196, 255), // tremolo
    qRgb(130, 222, 222), // two-tap delay
    qRgb(210, 172, 248), // symphonic
    qRgb(248, 150, 160), // sub harmonic
    qRgb(156, 232, 170), // gated reverb
    qRgb(178, 224, 156), // gated resonator
    qRgb(242, 160, 228), // phaser
    qRgb(206, 206, 178), // speaker matrix
    qRgb(204, 204, 214), // FX test
    qRgb(200, 204, 212), // memory tests
    qRgb(200, 204, 212),
    qRgb(200, 204, 212),
    qRgb(200, 204, 212),
    qRgb(130, 218, 246), // vocal shift
    qRgb(250, 218, 130), // pitch doubler
    qRgb(250, 166, 196), // de-esser
    qRgb(130, 222, 222), // stereo delay
    qRgb(228, 190, 152), // rotary speaker
    qRgb(250, 228, 130), // transient
    qRgb(140, 232, 196), // dynamic EQ
    qRgb(140, 208, 242), // multiband compressors
    qRgb(140, 208, 242),
    qRgb(255, 182, 140), // overdrive
    qRgb(255, 172, 130), // distortion
    qRgb(246, 204, 140), // bucket brigade
    qRgb(200, 182, 250), // beat delay
    qRgb(218, 228, 150), // echo
    qRgb(190, 208, 236), // dimension
};

// The labels and names take a paler form of the tint, halfway to the console's label white.
QColor LabelTint(QRgb tint)
{
    return QColor((qRed(tint) + 240) / 2, (qGreen(tint) + 240) / 2, (qBlue(tint) + 240) / 2);
}

// The two style tables, made once the fonts exist: [0] the input source name's, [1] the labels' and names'.
struct sFamilyStyles
{
    std::array<QColor, kFamilies> mColours[2];
    std::array<sTextStyle, kFamilies> mStyles[2];

    sFamilyStyles()
    {
        sFontEntry* fonts[2] = {SharedFontEntry(FONT_SWISS_BLACK_CONDENSED_13),
                                SharedFontEntry(FONT_SWISS_BLACK_CONDENSED_12)};
        for (int family = 0; family < kFamilies; ++family)
        {
            mColours[0][family] = QColor(kFamilyTints[family]);
            mColours[1][family] = LabelTint(kFamilyTints[family]);
            for (int table = 0; table < 2; ++table)
            {
                mStyles[table][family] = {fonts[table], &mColours[table][family]};
            }
        }
    }
};

const sTextStyle* FamilyStyle(int table, int family)
{
    static const sFamilyStyles styles;
    if (family < 0 || family >= kFamilies)
    {
        return SharedTextStyle(TEXT_STYLE_DEFAULT_LABEL);
    }
    return &styles.mStyles[table][family];
}

// The rows whose texts take the labels' table.
const char* const kLabelRows[] = {"mPatchFromLabel", "mSourceNumberLabel", "mSourceName",
                                  "mChannelNumberLabel", "mInsertName", "mRightName"};
} // namespace

cFXUniversalBackPanel::cFXUniversalBackPanel(const sFXPanelContext& context, QWidget* parent, cFXUnit* unit)
    : cFXControlUnitBackPanelBase(context, parent, unit)
{
    ApplySkin();
}

cFXUniversalBackPanel::~cFXUniversalBackPanel() = default;

const sTextStyle* cFXUniversalBackPanel::GetInputSourceNameStyle(int family)
{
    return FamilyStyle(0, family);
}

const sTextStyle* cFXUniversalBackPanel::GetLabelStyle(int family)
{
    return FamilyStyle(1, family);
}

QStringList cFXUniversalBackPanel::GetLabelRows()
{
    QStringList rows;
    for (const char* row : kLabelRows)
    {
        rows << QLatin1String(row);
    }
    return rows;
}

void cFXUniversalBackPanel::GetRearImages(cFXImages* images, int family, QImage* rear, QImage* insertRear)
{
    using tGetter = QImage (cFXImages::*)();
    const struct
    {
        int mFamily;
        tGetter mRear;
        tGetter mRear2;
    } skins[] = {
        {FX_UNIT_TYPE_SMR, &cFXImages::GetSMR1RearPanel, &cFXImages::GetSMR1RearPanel2},
        {FX_UNIT_TYPE_FLANGER, &cFXImages::GetFlangerRearPanel, &cFXImages::GetFlangerRearPanel2},
        {FX_UNIT_TYPE_CHORUS, &cFXImages::GetChorusRearPanel, &cFXImages::GetChorusRearPanel2},
        {FX_UNIT_TYPE_DOUBLER, &cFXImages::GetDoublerRearPanel, &cFXImages::GetDoublerRearPanel2},
        {FX_UNIT_TYPE_TWO_TAP_DIGITAL_DELAY, &cFXImages::GetDigitalDelayRearPanel, &cFXImages::GetDigitalDelayRearPanel2},
        {FX_UNIT_TYPE_STEREO_DELAY, &cFXImages::GetDigitalDelayRearPanel, &cFXImages::GetDigitalDelayRearPanel2},
        {FX_UNIT_TYPE_SYMPHONIC, &cFXImages::GetSymphonicRearPanel, &cFXImages::GetSymphonicRearPanel2},
        {FX_UNIT_TYPE_SUB_HARMONIC_SYNTH, &cFXImages::GetSubHarmonicRearPanel, &cFXImages::GetSubHarmonicRearPanel2},
        {FX_UNIT_TYPE_GATED_VERB, &cFXImages::GetGatedVerbRearPanel, &cFXImages::GetGatedVerbRearPanel2},
        {FX_UNIT_TYPE_PHASER, &cFXImages::GetPhaserRearPanel, &cFXImages::GetPhaserRearPanel2},
        {FX_UNIT_TYPE_VOCAL_SHIFT, &cFXImages::GetVocalShiftRearPanel, &cFXImages::GetVocalShiftRearPanel2},
        {FX_UNIT_TYPE_PITCH_DOUBLER, &cFXImages::GetPitchDoublerRearPanel, &cFXImages::GetPitchDoublerRearPanel2},
        {FX_UNIT_TYPE_DE_ESSER, &cFXImages::GetDeEsserRearPanel, &cFXImages::GetDeEsserRearPanel2},
        {FX_UNIT_TYPE_ROTATOR, &cFXImages::GetRotarySpeakerRearPanel, &cFXImages::GetRotarySpeakerRearPanel2},
        {FX_UNIT_TYPE_TRANSIENT, &cFXImages::GetTransientRearPanel, &cFXImages::GetTransientRearPanel2},
        {FX_UNIT_TYPE_DYNAMIC_EQ4, &cFXImages::GetDynamicEQRearPanel, &cFXImages::GetDynamicEQRearPanel2},
        {FX_UNIT_TYPE_MULTI_BAND_COMP_FOUR, &cFXImages::GetMBCompFourRearPanel, &cFXImages::GetMBCompFourRearPanel2},
        {FX_UNIT_TYPE_MULTI_BAND_COMP_THREE, &cFXImages::GetMBCompThreeRearPanel, &cFXImages::GetMBCompThreeRearPanel2},
        {FX_UNIT_TYPE_DISTORTION, &cFXImages::GetDistortionRearPanel, &cFXImages::GetDistortionRearPanel2},
        {FX_UNIT_TYPE_BUCKET_BRIGADE, &cFXImages::GetBucketBrigadeRearPanel, &cFXImages::GetBucketBrigadeRearPanel2},
        {FX_UNIT_TYPE_STEREO_TAP_DELAY, &cFXImages::GetBeatDelayRearPanel, &cFXImages::GetBeatDelayRearPanel2},
        {FX_UNIT_TYPE_ECHO, &cFXImages::GetEchoRearPanel, &cFXImages::GetEchoRearPanel2},
        {FX_UNIT_TYPE_DIMENSION_CHORUS, &cFXImages::GetDimensionRearPanel, &cFXImages::GetDimensionRearPanel2},
    };
    *rear = images->GetNullBackground();
    *insertRear = *rear;
    for (const auto& skin : skins)
    {
        if (skin.mFamily == family)
        {
            *rear = (images->*skin.mRear)();
            *insertRear = (images->*skin.mRear2)();
        }
    }
}

void cFXUniversalBackPanel::ApplySkin()
{
    const int family = GetFXUnit() ? GetFXUnit()->GetFXUnitType().mType : 0;
    if (cFXImages* images = GetPanelContext().mImages)
    {
        GetRearImages(images, family, &mRearImage, &mInsertRearImage);
        mExpandedRearImage = mRearImage;
    }
    if (cTextDisplay* name = GetText("mInputSourceName"))
    {
        name->SetStyle(GetInputSourceNameStyle(family));
    }
    for (const char* row : kLabelRows)
    {
        if (cTextDisplay* text = GetText(row))
        {
            text->SetStyle(GetLabelStyle(family));
        }
    }
}
