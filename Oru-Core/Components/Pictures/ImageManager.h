#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QImage>

// The program-wide picture sets, compiled into the program as resources and decoded once: every widget and form
// copies the image it needs from the one manager (a QImage copy shares the pixels). A picture that fails to load
// stays a null image; its users draw nothing for it. Members are named after their resource files.

// The LED pair an LED widget draws: the red cross for off, the green tick for on.
struct sLEDImagePair
{
    QImage mOff;
    QImage mOn;
};

// The icons, under ":/Icons".
class cIconImages
{
public:
    cIconImages();
    virtual ~cIconImages();

    QImage mAmpersand_20x20;
    QImage mUser_20x20;
    QImage mFactory_20x20;
    QImage mUSB_20x20;
    QImage mRed_Cross_18x18;
    QImage mGreen_Tick_18x18;
    QImage mBlue_Exclamation_18x18;
    QImage mDustbinIcon_60x63;
    QImage mDustbinIcon_21x22;
    QImage mError_44x44;
    QImage mWarning_44x44;
    QImage mWarning_22x22;
    QImage mYellow_Warning_18x18;
    QImage mQuestion_44x44;
    QImage mInformation_44x44;
    QImage mPadlock_12x12;
    QImage mShut_Down_14x14;
    QImage mShut_Down_44x44;
    QImage mBackspace_50x9;
    QImage mLanguagesIcon_24x24;
    QImage mSmallRecord;
    QImage mSmallPlay;
    QImage mSmallPause;
    sLEDImagePair* mLEDImages;
    QImage mUser_17x20;
    QImage mPadlock_17x20;
    QImage mScene_16x20;
    QImage mOn_29x22;
    QImage mOff_29x22;
    QImage mGreenDisc;
    QImage mStore;
    QImage mEdit;
    QImage mDelete;
    QImage mEmbedded_Recall;
    QImage mRecall_Filter_Icon_20x20;
    QImage mScene_Safe_Icon_20x20;

    cIconImages(const cIconImages&) = delete;
    cIconImages& operator=(const cIconImages&) = delete;
};

// The graphic-EQ fader caps, under ":/Faders"; the position of a cap is its fader style.
class cFaderImages
{
public:
    static constexpr int kNumberOfImages = 15;

    cFaderImages();
    virtual ~cFaderImages();

    // The cap of a fader style 0 to 14 (a null image for any other).
    const QImage& Image(int style) const;

    QImage mFader_GEQ_Overview_9x4;
    QImage mFader_GEQ_FCS960_21x33;
    QImage mFader_GEQ_FCS960_7x12;
    QImage mFader_GEQ_dbx2231_21x40;
    QImage mFader_GEQ_dbx2231_14x27;
    QImage mFader_GEQ_dbx2231_9x16;
    QImage mFader_GEQ_DN360_21x40;
    QImage mFader_GEQ_DN360_14x27;
    QImage mFader_GEQ_DN360_9x16;
    QImage mFader_GEQ_MinorityReport_21x30;
    QImage mFader_GEQ_MinorityReport_14x20;
    QImage mFader_GEQ_MinorityReport_9x16;
    QImage mFader_GEQ_BadScience_21x40;
    QImage mFader_GEQ_BadScience_14x27;
    QImage mFader_GEQ_BadScience_9x16;
};

// The background textures, under ":/Textures".
class cTextureImages
{
public:
    cTextureImages();
    virtual ~cTextureImages();

    QImage mBrushed_Aluminium_800x410;
    QImage mDark_Grey_Vinyl_800x600;
    QImage mDark_Grey_Vinyl_Specular_800x600;
    QImage mGreen_Vinyl_800x400;
    QImage mBlack_Foam_30x260;
    QImage mRed_Construction_Lines_Tilable_364x364;
    QImage mDark_Reflective_Glass_800x250;
    QImage mDark_Reflective_Glass_130x60;
    QImage mBlue_Powder_Coat_760x235;
    QImage mBlue_Brushed_Aluminium_800x410;
};

// The manager: the three sets and the socket pictures, logos and analyser LEDs. Created on first use from any
// thread (the user-interface holder asks for it at start-up, on the GUI thread), released once at the end of the
// run; the images never change after loading, so reading them needs no lock.
class cImageManager
{
public:
    static cImageManager* Instance();
    // Deletes the manager; the next Instance would make a new one.
    static void Release();

    virtual ~cImageManager();

    cIconImages* mIconImages;
    cFaderImages* mFaderImages;
    cTextureImages* mTextureImages;
    QImage mXLR_Female;
    QImage mXLR_Male;
    QImage mPhono_white;
    QImage mPhono_red;
    QImage mPhono_black;
    QImage mRJ45;
    QImage mUSB;
    QImage mUSB_Play;
    QImage mUSB_Rec;
    QImage mTarvo_Logo_290x110;
    QImage mRTALogo_32x235;
    QImage mGEQConstQLogo;
    QImage mGEQNonConstQLogo;
    QImage mGEQRevaVLogo;
    QImage mGEQHybridLogo;
    QImage mRTALED_Off_5x5;
    QImage mRTALED_On_5x5;

    cImageManager(const cImageManager&) = delete;
    cImageManager& operator=(const cImageManager&) = delete;

private:
    cImageManager();
};

// Levels (1/256 dB, ascending) to the steps of a needle meter's pictures: the step of a level is the number of
// entries below it, at most the last index.
struct sLevelStepTable
{
    sLevelStepTable(const SWORD* levels, UBYTE lastIndex);

    UBYTE FindStep(SWORD level) const;

    const SWORD* mLevels;
    UBYTE mLastIndex;
};
