#pragma once

#include <QImage>
#include <QPixmap>

#include <array>

class cSwitchImages;

// The pictures of the automatic mic mixer's page: eighteen single pictures and six two-state switch sets. Each
// picture is read from the resources the first time it is asked for (and again while it could not be read); each
// set is made, filled and kept on first use. The user-interface manager holder owns the one instance for the life
// of the program. GUI thread.
class cAMMImages
{
public:
    enum ePicture
    {
        TOP = 0,
        MIDDLE,
        NOM_LOGO,
        PELMIC_LOGO,
        HIGHLIGHT_BOX,
        GROOVE,
        NAME_BOX,
        FADER,
        FADER_KNOB,
        FADER_SELECTED,
        METER_KNOB,
        MAIN_METER_EMPTY,
        MAIN_METER_FULL,
        MAIN_METER_BYPASSED,
        TOP_METER_EMPTY,
        TOP_METER_FULL,
        SPEAKER_ON,
        SPEAKER_OFF,
        NUMBER_OF_PICTURES
    };
    enum eSet
    {
        SETUP_SET = 0,
        ON_OFF_SET,
        CHAIR_SET,
        SOLO_SET,
        BEST_MIC_SET,
        IN_OUT_SET,
        NUMBER_OF_SETS
    };

    cAMMImages() = default;
    ~cAMMImages();

    cAMMImages(const cAMMImages&) = delete;
    cAMMImages& operator=(const cAMMImages&) = delete;

    // A copy of the picture (null, logged, for a picture outside the list).
    QImage Get(ePicture picture);
    // The picture as a pixmap, made once and shared by every widget that draws it (the 48 strips' faders draw
    // the same three).
    QPixmap GetPixmap(ePicture picture);
    // The set, kept by this object (null, logged, for a set outside the list).
    cSwitchImages* GetSet(eSet set);
    // How many times a picture file was read, for the cache's own checks.
    int GetReadCount() const { return mReadCount; }

    // The instance the holder installed (null without one).
    static cAMMImages* Installed();
    static void Install(cAMMImages* images);

private:
    cSwitchImages* MakeSet(eSet set) const;

    std::array<QImage, NUMBER_OF_PICTURES> mPictures;
    std::array<QPixmap, NUMBER_OF_PICTURES> mPixmaps;
    std::array<cSwitchImages*, NUMBER_OF_SETS> mSets{};
    int mReadCount = 0;
};
