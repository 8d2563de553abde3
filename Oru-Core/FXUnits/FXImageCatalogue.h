/*
 * Holds preprocessor tables that expand to nothing until an includer passes its own macro as X,
 * which is then applied once per row. Paths are joined at compile time from adjacent string
 * literals, so a folder macro has to stay a quoted literal ending in a slash; a pointer constant
 * would not compile. The lists are separate because their rows carry different columns, and an X
 * must accept exactly the columns of its list, in order. File names and numbers that fit no row
 * form follow as plain macros and as constants in the namespace at the end.
 */
#pragma once

// The effect rack's picture files, by resource path: every getter of the effect image registry (cFXImages) with
// the files it loads and the constants of its picture set. One row per getter; the registry and the build's
// picture drawing (cmake/console-pictures) both read these lists, so a path is written once. Header only, no
// dependency beyond the compiler.

// The resource folders, one per effect family.
#define FXF_NULL ":/FXImages/Null/"
// Serves two faceplates, DigitalDelayBackground and StereoDelayBackground; the rear panels and
// logos are listed once, under DigitalDelay. Its plain knob turns 135 steps of 2 degrees, 270 in
// all, while the pointerless one turns 180 steps, a full 360 from angle 0, and is the only knob of
// this folder with a separate disabled base.
#define FXF_DIGITAL_DELAY ":/FXIDigitalDelay/DigitalDelay/"
// Shows how a standard family expands: the name Symphonic and the prefix "ModulatorSymph" give
// SymphonicRearPanel with the path ":/FXIModulator/Modulator/Symph/ModulatorSymph_Rear.png". The
// name shapes only the getter and the prefix only the file, so either can change without the
// other.
#define FXF_SYMPHONIC ":/FXIModulator/Modulator/Symph/"
// The rows are written out singly because the files do not follow the standard naming: the logo is
// "ADT_OFF_But.png" and the front "ADT-Doubler_Faceplate.png". The red and blue knobs share one
// pointer picture, so a change to it shows on both. The switch shows left for state 0 and right
// for state 1, pressed or not.
#define FXF_DOUBLER ":/FXIModulator/Modulator/Doubler/"
// Both knobs put a surround picture in the pointer column, so the surround is what turns over a
// fixed base. It must be as large as that base, 64 pixels for the large knob and 36 for the small.
// The two toggles have swapped sizes, 28 x 58 and 58 x 28, and cannot share pictures.
#define FXF_CHORUS ":/FXIModulator/Modulator/Chorus/"
// FlangerRedGreenLEDImages has no dark picture: its off column holds the lit red lamp and its on
// column the lit green one, so it changes colour instead of going out. Both files also appear in
// the plain red and green sets, and a redrawn lamp therefore changes two sets at once.
#define FXF_FLANGER ":/FXIModulator/Modulator/Flanger/"
// The expert button names the same file for both states, at rest and pressed, so its picture alone
// does not tell the state. The value screens come in a normal and a dark set of equal size, 91 x
// 30, each with its own disabled picture. The page button is not in a list; its paths are the
// FX_SMR1_PAGE_BUTTON macros.
#define FXF_SMR1 ":/FXImages/SMR1/"
// The select switch crosses its pictures: state 0 rests with the top lit and shows the bottom lit
// while pressed, and state 1 does the reverse. The pressed look thus already shows the state a
// release would lead to, so the four columns must not be evened out to match the other switches.
#define FXF_SUB_HARMONIC ":/FXImages/SubHarmonic/"
// Two knobs share their base pictures and differ in what turns on them. The pointer covers 135 x 2
// = 270 degrees, while the grating covers 180 x 2 = 360, a whole turn that begins and ends at 225.
// The switch and its lamp are plain macros further down, not rows.
#define FXF_GATED_VERB ":/FXImages/GatedVerb/"
// Three knob sets use the same four columns of pictures and differ only in their numbers. The
// steps are one less than the positions: four positions need 3 steps of 60 degrees, from 271 to
// 451, which is 91; six need 5 steps of 30, from 285 to 435, which is 75.
#define FXF_PHASER ":/FXIModulator/Modulator/Phaser/"
// Only the two logo rows use this folder, so the lists yield FXVersion3LogoOff and
// FXVersion3LogoOn and no panel background under that name.
#define FXF_FX_VERSION3 ":/FXImages/FXVersion3/"
// The passed and failed sets share the blank message as their off picture, so neither shows a text
// until it is on. The running set differs: its off picture is the finished message, so switching
// it off shows a text of its own instead of clearing the area.
#define FXF_SDRAM_TEST ":/FXISDRAMTest/SDRAMTest/"
// The file names repeat those of the folder above, so this macro alone keeps the two picture sets
// apart. A row that names the wrong folder still compiles and finds a picture, just the other
// set's one.
#define FXF_SDRAM_TEST_V2 ":/FXISDRAMTest/SDRAMTestV2/"
// Six rows use the folder, three single pictures and three two-picture sets, but they name 3 + 5 =
// 8 different files, because the blank message serves two of the sets.
#define FXF_SDRAM_TEST_V3 ":/FXISDRAMTest/SDRAMTestV3/"
// A further variant copied from these rows needs two edits in each: the getter stem, which must be
// unique or the names clash, and the folder macro. The file names can stay, as in
// SDRAMTestV4PassedImages, which reads "SDRAM_Passed_Message.png" from this folder.
#define FXF_SDRAM_TEST_V4 ":/FXISDRAMTest/SDRAMTestV4/"
// The two encoders differ in size, 64 and 36 pixels, and have separate pointer files because a
// pointer must be as large as its base. Both turn 270 degrees from 225. The button changes colour
// with its state, grey for 0 and blue for 1, and looks the same while pressed.
#define FXF_VOCAL_SHIFT ":/FXImages/VocalShift/"
// The two fader caps here are also those of the cFXFaderStyles skins. At 50 pixels wide and drawn
// from x = 4 on a fader 58 wide, they leave 58 - 4 - 50 = 4 pixels on the right as well. Their
// height of 26 sets the fader's travel, so a resized cap affects the faders of both styles.
#define FXF_PITCH_DOUBLER ":/FXImages/PitchDoubler/"
// The red, green and black knobs differ only in their bases and share one "Pointer.png", which
// therefore has to be readable on all three colours. The two buttons are not interchangeable,
// since one is 95 x 33 and the listen button 47 x 60.
#define FXF_DE_ESSER ":/FXImages/DeEsser/"
// The three-way switch has states 0 to 2, so it fills all six picture columns where the two-state
// switches end in nulls. Its states map to the files One, Two and Three, each used both at rest
// and pressed. The other switch with numbers shows 50 for state 0 and 60 for state 1.
#define FXF_ROTARY_SPEAKER ":/FXImages/RotarySpeaker/"
// The switches do not agree on a direction: the green and yellow ones are up in state 0 and down
// in state 1, while the large toggle is down in state 0 and up in state 1. Read the row before
// tying a state to a position. The four-level lamp has its own macros further down.
#define FXF_TRANSIENT ":/FXIDistTrans/TransientDesigner/"
// The subfolders "Pot/", "Small/" and "Square/" keep equal file names apart, such as the three
// versions of "TFTControl.png", so the subfolder must stay in the row. The knob has fewer but
// larger steps than most: 48 x 6 = 288 degrees from 216 to 504, which is 144, so it is symmetric
// about the top.
#define FXF_DYNAMIC_EQ ":/FXIMBCompDynEQ/DynamicEQ/"
// Two standard families share this folder, and only their prefixes "MultiBCompThree" and
// "MultiBCompFour" keep their files apart. The single green button has one state, so four of its
// columns are null and must not be loaded. The two-state green button looks alike in both states
// and turns green only while pressed, whereas the red one shows its state.
#define FXF_MBCOMP ":/FXIMBCompDynEQ/MultiBandCompressor/"
// Holds just the five pictures of a standard family, for example
// ":/FXIDistTrans/Distortion/DistortionFXUnitButton_OFF.png". The word appears twice because the
// folder and the prefix are joined without a separator.
#define FXF_DISTORTION ":/FXIDistTrans/Distortion/"
// The three-way switch goes up, middle, down for states 0, 1 and 2, and the two-way one up and
// down for 0 and 1, so state 1 means a different position on each. The large knob is 52 pixels and
// the small one 44, with the same 270 degree sweep.
#define FXF_BUCKET_BRIGADE ":/FXIEchoAndDelay/BucketBrigade/"
// The note selector rows carry a folder and no file, here
// ":/FXIEchoAndDelay/BeatDelay/NoteControl/", so the slash at the end has to stay for a name such
// as "A-1-16t.png" to be appended. The vertical switch is down in state 0 and up in state 1.
#define FXF_BEAT_DELAY ":/FXIEchoAndDelay/BeatDelay/"
// The large knob is a selector with 6 steps and so 7 positions, 48 degrees apart: 215 + 288 = 503,
// which is 143. The noise switch lists its On picture for state 0 and its Off picture for state 1,
// the reverse of the usual order, so state 1 must not be read as lit.
#define FXF_ECHO ":/FXIEchoAndDelay/Echo/"
// The four numbered buttons and the off button are all 44 x 64, so they line up in a row, while
// the E button is 44 x 60. In "Button_Off_on.png" the first word names the button and the last its
// state. The meter is listed among the lamps, as an off and an on picture of 10 x 60.
#define FXF_DIMENSION ":/FXIDimension/Dimension/"
// Lies beside the chorus and flanger folders, yet only its two logos are listed. They end in
// "_OFF_But.png" and "_ON_But.png", so the standard family macro, which expects
// "FXUnitButton_OFF.png", would build paths that do not match them.
#define FXF_TREMOLO ":/FXIModulator/Modulator/Tremolo/"
// Two logo rows use this folder, with the file stem "GatedRes" where the getters say
// GatedResonator. The getter name cannot be derived from the file name, which is why a row states
// both.
#define FXF_GATED_RESONATOR ":/FXImages/GatedResonator/"
// The files are named with "SpkrMatrix" and the getters with SpeakerMatrix. Renaming a getter
// leaves the resource as it is, but renaming a file needs the path in the row changed too, because
// a wrong path still compiles and only fails when the picture is loaded.
#define FXF_SPEAKER_MATRIX ":/FXImages/SpeakerMatrix/"
// Shares its parent folder with the distortion and the transient designer, but has rows for the
// two logos only. Giving it panels in the standard naming through FX_STANDARD_FAMILY would create
// OverdriveLogoOff and OverdriveLogoOn a second time, so these rows would have to go.
#define FXF_OVERDRIVE ":/FXIDistTrans/Overdrive/"

// How the build draws a single picture.
enum eFXPictureLook
{
    // The size stands in the rows as well, so a different panel size has to reach
    // FX_STANDARD_FAMILY and each faceplate row written out singly.
    FX_LOOK_FACEPLATE,   // a front panel's background, 790 x 272
    // The empty slot, the memory tests and the families listed with logos only have no row of this
    // look, so not every logo has a rear panel to go with it.
    FX_LOOK_REAR,        // a back panel's background, 790 x 272
    // Goes with a rear panel of the same getter stem, marked by a 2 at the end:
    // DigitalDelayRearPanel and DigitalDelayRearPanel2. Both are 790 x 272, so one can replace the
    // other in place.
    FX_LOOK_REAR_INSERT, // the back panel of an inserted unit
    // Listed at 56 x 46 in every row, the same as the lit logo, so a button can swap the two
    // without moving anything.
    FX_LOOK_LOGO_OFF,    // a rack button's logo
    // Follows its unlit partner directly in the list. A family needs both rows, since the lit
    // picture is a file of its own and is not derived from the other.
    FX_LOOK_LOGO_ON,
    // One pair of plates serves the whole rack and lies in the empty slot's folder. At 25 x 46 it
    // is as high as a logo, so the two fit side by side.
    FX_LOOK_NUMBER_OFF,  // a rack button's unit-number plate
    // Must keep the 25 x 46 of the unlit plate, or the plate would change size when its unit is
    // lit.
    FX_LOOK_NUMBER_ON,
    // Used by the beat delay and the bucket brigade. The legends are 40 x 14 except the two
    // fraction ones, which are 56 wide, so a swap to a fraction legend needs room for 16 more
    // pixels.
    FX_LOOK_LABEL,       // a printed legend of a panel
    // The panel part has to show through, so the picture needs an alpha channel. Sizes follow the
    // part covered: the attack and release shade is 87 x 132, which leaves 3 pixels all round if
    // centred in a box of 93 x 138.
    FX_LOOK_FADE,        // a translucent shade over a panel part
    // The two graph grounds differ in size, 581 x 235 for the multiband compressor and 523 x 268
    // for the dynamic EQ, so a curve drawn over one does not fit the other unscaled.
    FX_LOOK_GRAPH,       // a graph's ground with its grid
    // Covers very different sizes, from the 86 x 20 page name spacer to the five attack boxes of
    // 93 x 138, so the frame has to be drawn from the row's size and not from a fixed one.
    FX_LOOK_BOX,         // a framed box
    // One row uses it, PitchDoublerFader at 50 x 26. cFXFaderStyles takes the fader's travel from
    // the height of this picture.
    FX_LOOK_CAP,         // a fader cap, and the cap while the fader drives the surface control
    // Has to be as high as the plain cap: cFXFaderStyles sets the travel from the plain cap only,
    // so a select cap of another height would not match the positions the fader computes.
    FX_LOOK_CAP_SELECT,
    // One row uses it: the marks are 60 x 60 and the dynamic EQ's knob is 48, which leaves a ring
    // of (60 - 48) / 2 = 6 pixels around the knob.
    FX_LOOK_MARKS,       // the scale marks around a knob
    // Only the ground of the echo's meter, 160 x 100. The needle is not part of it and comes from
    // the numbered frames under FX_ECHO_VU_FRAMES.
    FX_LOOK_METER_FACE,  // a needle meter's face
    // One row uses it, RotarySpeakerSeparationActive at 60 x 20. It has no unlit partner in the
    // lists, unlike the lamps in FX_LED_SETS, which name an off and an on picture.
    FX_LOOK_GLOW,        // a lit indicator area
};

// The effect family whose logo and pictures fill a family's rack button and panels, in the standard naming
// (prefix "_Rear.png", "_Rear_02.png", "FXUnitButton_OFF.png", "FXUnitButton_ON.png", "FXUnitBackground.png").
#define FX_STANDARD_FAMILY(X, Name, Folder, Prefix)                                                                \
    X(Name##RearPanel, Folder Prefix "_Rear.png", FX_LOOK_REAR, 790, 272)                                            \
    X(Name##RearPanel2, Folder Prefix "_Rear_02.png", FX_LOOK_REAR_INSERT, 790, 272)                                 \
    X(Name##LogoOff, Folder Prefix "FXUnitButton_OFF.png", FX_LOOK_LOGO_OFF, 56, 46)                                \
    X(Name##LogoOn, Folder Prefix "FXUnitButton_ON.png", FX_LOOK_LOGO_ON, 56, 46)                                   \
    X(Name##Background, Folder Prefix "FXUnitBackground.png", FX_LOOK_FACEPLATE, 790, 272)

// Single pictures: X(getter name without "Get", resource path, look, width, height).
#define FX_SINGLE_PICTURES(X)                                                                                      \
    X(NullLogoOff, FXF_NULL "Null_OFF.png", FX_LOOK_LOGO_OFF, 56, 46)                                              \
    X(NullLogoOn, FXF_NULL "Null_ON.png", FX_LOOK_LOGO_ON, 56, 46)                                                 \
    X(NullBackground, FXF_NULL "NullFXUnitBackground.png", FX_LOOK_FACEPLATE, 790, 272)                          \
    X(UnitNumberOff, FXF_NULL "Number_OFF.png", FX_LOOK_NUMBER_OFF, 25, 46)                                        \
    X(UnitNumberOn, FXF_NULL "Number_ON.png", FX_LOOK_NUMBER_ON, 25, 46)                                           \
    X(DigitalDelayRearPanel, FXF_DIGITAL_DELAY "2TapDelay_Rear.png", FX_LOOK_REAR, 790, 272)                      \
    X(DigitalDelayRearPanel2, FXF_DIGITAL_DELAY "2TapDelay_Rear_02.png", FX_LOOK_REAR_INSERT, 790, 272)           \
    X(DigitalDelayLogoOff, FXF_DIGITAL_DELAY "DD_SubTs_Button_OFF.png", FX_LOOK_LOGO_OFF, 56, 46)                 \
    X(DigitalDelayLogoOn, FXF_DIGITAL_DELAY "DD_SubTs_Button_ON.png", FX_LOOK_LOGO_ON, 56, 46)                    \
    X(DigitalDelayBackground, FXF_DIGITAL_DELAY "DigitalDelaySubTsFXUnitBackground.png", FX_LOOK_FACEPLATE, 790, 272) \
    X(StereoDelayBackground, FXF_DIGITAL_DELAY "StereoDelayFXUnitBackground.png", FX_LOOK_FACEPLATE, 790, 272)    \
    FX_STANDARD_FAMILY(X, Symphonic, FXF_SYMPHONIC, "ModulatorSymph")                                            \
    X(DoublerRearPanel, FXF_DOUBLER "ADT-Doubler_Rear.png", FX_LOOK_REAR, 790, 272)                               \
    X(DoublerRearPanel2, FXF_DOUBLER "ADT-Doubler_Rear_02.png", FX_LOOK_REAR_INSERT, 790, 272)                    \
    X(DoublerLogoOff, FXF_DOUBLER "ADT_OFF_But.png", FX_LOOK_LOGO_OFF, 56, 46)                                    \
    X(DoublerLogoOn, FXF_DOUBLER "ADT_ON_But.png", FX_LOOK_LOGO_ON, 56, 46)                                       \
    X(DoublerBackground, FXF_DOUBLER "ADT-Doubler_Faceplate.png", FX_LOOK_FACEPLATE, 790, 272)                    \
    FX_STANDARD_FAMILY(X, Chorus, FXF_CHORUS, "ModulatorChorus")                                                 \
    FX_STANDARD_FAMILY(X, Flanger, FXF_FLANGER, "ModulatorFlanger")                                              \
    X(SMR1RearPanel, FXF_SMR1 "SMR_Rear_04.png", FX_LOOK_REAR, 790, 272)                                          \
    X(SMR1RearPanel2, FXF_SMR1 "SMR_Rear_04_02.png", FX_LOOK_REAR_INSERT, 790, 272)                               \
    X(SMR1LogoOff, FXF_SMR1 "SMR_Button_OFF.png", FX_LOOK_LOGO_OFF, 56, 46)                                       \
    X(SMR1LogoOn, FXF_SMR1 "SMR_Button_ON.png", FX_LOOK_LOGO_ON, 56, 46)                                          \
    X(SMR1Background, FXF_SMR1 "p2.png", FX_LOOK_FACEPLATE, 790, 272)                                             \
    X(SMR1PageNameSpacer, FXF_SMR1 "SMR1PageNameSpacer_light.png", FX_LOOK_BOX, 86, 20)                           \
    FX_STANDARD_FAMILY(X, SubHarmonic, FXF_SUB_HARMONIC, "SubHarmonic")                                          \
    FX_STANDARD_FAMILY(X, GatedVerb, FXF_GATED_VERB, "GatedVerb")                                                \
    FX_STANDARD_FAMILY(X, Phaser, FXF_PHASER, "ModulatorPhaser")                                                 \
    X(FXVersion3LogoOff, FXF_FX_VERSION3 "FX_V3_OFF_But.png", FX_LOOK_LOGO_OFF, 56, 46)                           \
    X(FXVersion3LogoOn, FXF_FX_VERSION3 "FX_V3_ON_But.png", FX_LOOK_LOGO_ON, 56, 46)                              \
    X(SDRAMTestLogoOff, FXF_SDRAM_TEST "SDRAM_OFF.png", FX_LOOK_LOGO_OFF, 56, 46)                                 \
    X(SDRAMTestLogoOn, FXF_SDRAM_TEST "SDRAM_ON.png", FX_LOOK_LOGO_ON, 56, 46)                                    \
    X(SDRAMTestBackground, FXF_SDRAM_TEST "SDRAMFXUnitBackground.png", FX_LOOK_FACEPLATE, 790, 272)              \
    X(SDRAMTestV2LogoOff, FXF_SDRAM_TEST_V2 "SDRAM_OFF.png", FX_LOOK_LOGO_OFF, 56, 46)                            \
    X(SDRAMTestV2LogoOn, FXF_SDRAM_TEST_V2 "SDRAM_ON.png", FX_LOOK_LOGO_ON, 56, 46)                               \
    X(SDRAMTestV2Background, FXF_SDRAM_TEST_V2 "SDRAMFXUnitBackground.png", FX_LOOK_FACEPLATE, 790, 272)         \
    X(SDRAMTestV3LogoOff, FXF_SDRAM_TEST_V3 "SDRAM_OFF.png", FX_LOOK_LOGO_OFF, 56, 46)                            \
    X(SDRAMTestV3LogoOn, FXF_SDRAM_TEST_V3 "SDRAM_ON.png", FX_LOOK_LOGO_ON, 56, 46)                               \
    X(SDRAMTestV3Background, FXF_SDRAM_TEST_V3 "SDRAMFXUnitBackground.png", FX_LOOK_FACEPLATE, 790, 272)         \
    X(SDRAMTestV4LogoOff, FXF_SDRAM_TEST_V4 "SDRAM_OFF.png", FX_LOOK_LOGO_OFF, 56, 46)                            \
    X(SDRAMTestV4LogoOn, FXF_SDRAM_TEST_V4 "SDRAM_ON.png", FX_LOOK_LOGO_ON, 56, 46)                               \
    X(SDRAMTestV4Background, FXF_SDRAM_TEST_V4 "SDRAMFXUnitBackground.png", FX_LOOK_FACEPLATE, 790, 272)         \
    FX_STANDARD_FAMILY(X, VocalShift, FXF_VOCAL_SHIFT, "VocalShift")                                             \
    FX_STANDARD_FAMILY(X, PitchDoubler, FXF_PITCH_DOUBLER, "PitchDoubler")                                       \
    X(PitchDoublerShade, FXF_PITCH_DOUBLER "PitchDoubler_Shade.png", FX_LOOK_FADE, 180, 120)                      \
    X(PitchDoublerFader, FXF_PITCH_DOUBLER "PitchDoubler_Fader.png", FX_LOOK_CAP, 50, 26)                         \
    X(PitchDoublerFaderSelect, FXF_PITCH_DOUBLER "PitchDoubler_Fader_Select.png", FX_LOOK_CAP_SELECT, 50, 26)     \
    FX_STANDARD_FAMILY(X, RotarySpeaker, FXF_ROTARY_SPEAKER, "RotarySpeaker")                                    \
    X(RotarySpeakerSeparationActive, FXF_ROTARY_SPEAKER "SpereationActive.png", FX_LOOK_GLOW, 60, 20)             \
    FX_STANDARD_FAMILY(X, DeEsser, FXF_DE_ESSER, "DeEsser")                                                      \
    FX_STANDARD_FAMILY(X, MBCompThree, FXF_MBCOMP, "MultiBCompThree")                                            \
    FX_STANDARD_FAMILY(X, MBCompFour, FXF_MBCOMP, "MultiBCompFour")                                              \
    X(MBCompAttackRelPanelFade, FXF_MBCOMP "AttackRelPanelFade.png", FX_LOOK_FADE, 87, 132)                      \
    X(MBCompBandPanelFade, FXF_MBCOMP "BandPanelFade.png", FX_LOOK_FADE, 134, 90)                                \
    X(MBCompLargeGraphBackground, FXF_MBCOMP "LargeGraphBackground.png", FX_LOOK_GRAPH, 581, 235)                 \
    X(MBCompLFAttackBox, FXF_MBCOMP "LFAttackBox.png", FX_LOOK_BOX, 93, 138)                                     \
    X(MBCompHFAttackBox, FXF_MBCOMP "HFAttackBox.png", FX_LOOK_BOX, 93, 138)                                     \
    X(MBCompLMAttackBox, FXF_MBCOMP "LMAttackBox.png", FX_LOOK_BOX, 93, 138)                                     \
    X(MBCompHMAttackBox, FXF_MBCOMP "HMAttackBox.png", FX_LOOK_BOX, 93, 138)                                     \
    X(MBCompMFAttackBox, FXF_MBCOMP "MFAttackBox.png", FX_LOOK_BOX, 93, 138)                                     \
    FX_STANDARD_FAMILY(X, DynamicEQ, FXF_DYNAMIC_EQ, "DynamicEQ")                                                \
    X(DynamicEQFade, FXF_DYNAMIC_EQ "Fade.png", FX_LOOK_FADE, 129, 119)                                           \
    X(DynamicEQPotMarks, FXF_DYNAMIC_EQ "Pot/Marks.png", FX_LOOK_MARKS, 60, 60)                                   \
    X(DynamicEQLargeGraphBackground, FXF_DYNAMIC_EQ "LargeGraphBackground.png", FX_LOOK_GRAPH, 523, 268)          \
    FX_STANDARD_FAMILY(X, Distortion, FXF_DISTORTION, "Distortion")                                              \
    FX_STANDARD_FAMILY(X, Transient, FXF_TRANSIENT, "Transient")                                                 \
    X(TransientShadow, FXF_TRANSIENT "ShadowAlpha.png", FX_LOOK_FADE, 180, 120)                                   \
    FX_STANDARD_FAMILY(X, BeatDelay, FXF_BEAT_DELAY, "BeatDelay")                                                \
    X(BeatDelayLabelL, FXF_BEAT_DELAY "Label_L.png", FX_LOOK_LABEL, 40, 14)                                       \
    X(BeatDelayLabelR, FXF_BEAT_DELAY "Label_R.png", FX_LOOK_LABEL, 40, 14)                                       \
    X(BeatDelayLabelLTap, FXF_BEAT_DELAY "Label_L_TAP.png", FX_LOOK_LABEL, 40, 14)                                \
    X(BeatDelayLabelRTap, FXF_BEAT_DELAY "Label_R_TAP.png", FX_LOOK_LABEL, 40, 14)                                \
    X(BeatDelayLabelTap, FXF_BEAT_DELAY "Label_TAP.png", FX_LOOK_LABEL, 40, 14)                                   \
    X(BeatDelayLabelFraction, FXF_BEAT_DELAY "Label_Fraction.png", FX_LOOK_LABEL, 56, 14)                         \
    X(BeatDelayLabelNote, FXF_BEAT_DELAY "Label_Note.png", FX_LOOK_LABEL, 40, 14)                                 \
    FX_STANDARD_FAMILY(X, BucketBrigade, FXF_BUCKET_BRIGADE, "BucketBrigade")                                    \
    X(BucketBrigadeLabelL, FXF_BUCKET_BRIGADE "Label_L.png", FX_LOOK_LABEL, 40, 14)                               \
    X(BucketBrigadeLabelR, FXF_BUCKET_BRIGADE "Label_R.png", FX_LOOK_LABEL, 40, 14)                               \
    X(BucketBrigadeLabelLTap, FXF_BUCKET_BRIGADE "Label_L_TAP.png", FX_LOOK_LABEL, 40, 14)                        \
    X(BucketBrigadeLabelRTap, FXF_BUCKET_BRIGADE "Label_R_TAP.png", FX_LOOK_LABEL, 40, 14)                        \
    X(BucketBrigadeLabelTap, FXF_BUCKET_BRIGADE "Label_TAP.png", FX_LOOK_LABEL, 40, 14)                           \
    X(BucketBrigadeLabelMs, FXF_BUCKET_BRIGADE "Label_ms.png", FX_LOOK_LABEL, 40, 14)                             \
    X(BucketBrigadeLabelBPM, FXF_BUCKET_BRIGADE "Label_BPM.png", FX_LOOK_LABEL, 40, 14)                           \
    X(BucketBrigadeLabelFraction, FXF_BUCKET_BRIGADE "Label_Fraction.png", FX_LOOK_LABEL, 56, 14)                 \
    X(BucketBrigadeLabelNote, FXF_BUCKET_BRIGADE "Label_Note.png", FX_LOOK_LABEL, 40, 14)                         \
    FX_STANDARD_FAMILY(X, Echo, FXF_ECHO, "Echo")                                                                \
    X(EchoVUBackground, FXF_ECHO "VUCompoundBackground.png", FX_LOOK_METER_FACE, 160, 100)                        \
    X(DimensionRearPanel, FXF_DIMENSION "Rear1.png", FX_LOOK_REAR, 790, 272)                                      \
    X(DimensionRearPanel2, FXF_DIMENSION "Rear2.png", FX_LOOK_REAR_INSERT, 790, 272)                              \
    X(DimensionLogoOff, FXF_DIMENSION "Dimension_OFF_But.png", FX_LOOK_LOGO_OFF, 56, 46)                          \
    X(DimensionLogoOn, FXF_DIMENSION "Dimension_ON_But.png", FX_LOOK_LOGO_ON, 56, 46)                             \
    X(DimensionBackground, FXF_DIMENSION "Front.png", FX_LOOK_FACEPLATE, 790, 272)                               \
    X(TremoloLogoOff, FXF_TREMOLO "Tremolo_OFF_But.png", FX_LOOK_LOGO_OFF, 56, 46)                                \
    X(TremoloLogoOn, FXF_TREMOLO "Tremolo_ON_But.png", FX_LOOK_LOGO_ON, 56, 46)                                   \
    X(GatedResonatorLogoOff, FXF_GATED_RESONATOR "GatedRes_OFF_But.png", FX_LOOK_LOGO_OFF, 56, 46)                \
    X(GatedResonatorLogoOn, FXF_GATED_RESONATOR "GatedRes_ON_But.png", FX_LOOK_LOGO_ON, 56, 46)                   \
    X(SpeakerMatrixLogoOff, FXF_SPEAKER_MATRIX "SpkrMatrix_OFF_But.png", FX_LOOK_LOGO_OFF, 56, 46)                \
    X(SpeakerMatrixLogoOn, FXF_SPEAKER_MATRIX "SpkrMatrix_ON_But.png", FX_LOOK_LOGO_ON, 56, 46)                   \
    X(OverdriveLogoOff, FXF_OVERDRIVE "Overdrive_OFF_But.png", FX_LOOK_LOGO_OFF, 56, 46)                          \
    X(OverdriveLogoOn, FXF_OVERDRIVE "Overdrive_ON_But.png", FX_LOOK_LOGO_ON, 56, 46)

// Knobs: X(name, base normal, base active, base disabled, pointer, side in pixels, steps, start angle, pointer x,
// pointer y, degrees per step). The pointer picture is as large as the base and points up; the knob turns it.
#define FX_ROTARY_SETS(X)                                                                                          \
    X(DigitalDelayPotImages, FXF_DIGITAL_DELAY "Pot_Base_Off.png", FXF_DIGITAL_DELAY "Pot_Base_On.png",           \
      FXF_DIGITAL_DELAY "Pot_Base_Off.png", FXF_DIGITAL_DELAY "AffinePointer.png", 48, 135, 225, 0, 0, 2)         \
    X(DigitalDelayPointerlessPotImages, FXF_DIGITAL_DELAY "Pot_Base_Off.png", FXF_DIGITAL_DELAY "Pot_Base_On.png", \
      FXF_DIGITAL_DELAY "DDR_Disabled.png", FXF_DIGITAL_DELAY "AffinePointerless.png", 48, 180, 0, 0, 0, 2)       \
    X(SymphonicRotaryImages, FXF_SYMPHONIC "POT_OFF.png", FXF_SYMPHONIC "POT_ON.png", FXF_SYMPHONIC "POT_OFF.png", \
      FXF_SYMPHONIC "Symphonic_Chorus_Rotary.png", 48, 135, 225, 0, 0, 2)                                         \
    X(DoublerRedRotaryImages, FXF_DOUBLER "ADT-Doubler_Red_Rotary.png", FXF_DOUBLER "ADT-Doubler_Red_ON.png",     \
      FXF_DOUBLER "ADT-Doubler_Red_Rotary.png", FXF_DOUBLER "ADT-Doubler_Pointer.png", 48, 135, 225, 0, 0, 2)     \
    X(DoublerBlueRotaryImages, FXF_DOUBLER "ADT-Doubler_Blue_Rotary.png", FXF_DOUBLER "ADT-Doubler_Blue_ON.png",  \
      FXF_DOUBLER "ADT-Doubler_Blue_Rotary.png", FXF_DOUBLER "ADT-Doubler_Pointer.png", 48, 135, 225, 0, 0, 2)    \
    X(ChorusLargeRotaryImages, FXF_CHORUS "Retro_Rotary_Base.png", FXF_CHORUS "Retro_Rotary_Base_On.png",         \
      FXF_CHORUS "Retro_Rotary_Base.png", FXF_CHORUS "Retro_Large_Surround.png", 64, 135, 225, 0, 0, 2)           \
    X(ChorusSmallRotaryImages, FXF_CHORUS "Retro_Small_Base.png", FXF_CHORUS "Retro_Small_Base_On.png",           \
      FXF_CHORUS "Retro_Small_Base.png", FXF_CHORUS "Retro_Small_Surround.png", 36, 135, 225, 0, 0, 2)            \
    X(FlangerRotaryImages, FXF_FLANGER "Flange_Rotary_Off.png", FXF_FLANGER "Flange_Rotary_On.png",               \
      FXF_FLANGER "Flange_Rotary_Off.png", FXF_FLANGER "AffinePointer.png", 48, 135, 225, 0, 0, 2)                \
    X(GatedVerbRotaryImages, FXF_GATED_VERB "GV_Rotary.png", FXF_GATED_VERB "GV_Rotary_ON.png",                   \
      FXF_GATED_VERB "GV_Rotary.png", FXF_GATED_VERB "GV_Rotary_Pointer.png", 48, 135, 225, 0, 0, 2)              \
    X(GatedVerbGratingImages, FXF_GATED_VERB "GV_Rotary.png", FXF_GATED_VERB "GV_Rotary_ON.png",                  \
      FXF_GATED_VERB "GV_Rotary.png", FXF_GATED_VERB "Rotary_Grating.png", 48, 180, 225, 0, 0, 2)                 \
    X(PhaserRotaryImages, FXF_PHASER "Phaser_Rotary_Off.png", FXF_PHASER "Phaser_Rotary_On.png",                  \
      FXF_PHASER "Phaser_Rotary_Off.png", FXF_PHASER "AffinePointer.png", 48, 135, 225, 0, 0, 2)                  \
    X(PhaserFourPositionRotaryImages, FXF_PHASER "Phaser_Rotary_Off.png", FXF_PHASER "Phaser_Rotary_On.png",      \
      FXF_PHASER "Phaser_Rotary_Off.png", FXF_PHASER "AffinePointer.png", 48, 3, 271, 0, 0, 60)                   \
    X(PhaserSixPositionRotaryImages, FXF_PHASER "Phaser_Rotary_Off.png", FXF_PHASER "Phaser_Rotary_On.png",       \
      FXF_PHASER "Phaser_Rotary_Off.png", FXF_PHASER "AffinePointer.png", 48, 5, 285, 0, 0, 30)                   \
    X(VocalShiftEncoderImages, FXF_VOCAL_SHIFT "Encoder_Off.png", FXF_VOCAL_SHIFT "Encoder_On.png",               \
      FXF_VOCAL_SHIFT "Encoder_Off.png", FXF_VOCAL_SHIFT "Encoder_Pointer.png", 64, 135, 225, 0, 0, 2)            \
    X(VocalShiftSmallEncoderImages, FXF_VOCAL_SHIFT "Small_Encoder_Off.png", FXF_VOCAL_SHIFT "Small_Encoder_On.png", \
      FXF_VOCAL_SHIFT "Small_Encoder_Off.png", FXF_VOCAL_SHIFT "Small_Encoder_Pointer.png", 36, 135, 225, 0, 0, 2) \
    X(RotarySpeakerRotaryImages, FXF_ROTARY_SPEAKER "RS_Rotary.png", FXF_ROTARY_SPEAKER "RS_Rotary_ON.png",       \
      FXF_ROTARY_SPEAKER "RS_Rotary.png", FXF_ROTARY_SPEAKER "RS_Rotary_Pointer.png", 48, 135, 225, 0, 0, 2)      \
    X(DeEsserRedRotaryImages, FXF_DE_ESSER "Red_Rotary_Off.png", FXF_DE_ESSER "Red_Rotary_On.png",                \
      FXF_DE_ESSER "Red_Rotary_Off.png", FXF_DE_ESSER "Pointer.png", 48, 135, 225, 0, 0, 2)                       \
    X(DeEsserGreenRotaryImages, FXF_DE_ESSER "Green_Rotary_Off.png", FXF_DE_ESSER "Green_Rotary_On.png",          \
      FXF_DE_ESSER "Green_Rotary_Off.png", FXF_DE_ESSER "Pointer.png", 48, 135, 225, 0, 0, 2)                     \
    X(DeEsserBlackRotaryImages, FXF_DE_ESSER "Black_Rotary_Off.png", FXF_DE_ESSER "Black_Rotary_On.png",          \
      FXF_DE_ESSER "Black_Rotary_Off.png", FXF_DE_ESSER "Pointer.png", 48, 135, 225, 0, 0, 2)                     \
    X(DynamicEQPotImages, FXF_DYNAMIC_EQ "Pot/Base_Off.png", FXF_DYNAMIC_EQ "Pot/Base_On.png",                    \
      FXF_DYNAMIC_EQ "Pot/Base_Off.png", FXF_DYNAMIC_EQ "Pot/AffinePointer.png", 48, 48, 216, 0, 0, 6)            \
    X(TransientLargeRotaryImages, FXF_TRANSIENT "Large_Rotary_Off.png", FXF_TRANSIENT "Large_Rotary_On.png",      \
      FXF_TRANSIENT "Large_Rotary_Off.png", FXF_TRANSIENT "Large_Rotary_Pointer.png", 64, 135, 225, 0, 0, 2)      \
    X(TransientSmallRotaryImages, FXF_TRANSIENT "Small_Rotary_Off.png", FXF_TRANSIENT "Small_Rotary_On.png",      \
      FXF_TRANSIENT "Small_Rotary_Off.png", FXF_TRANSIENT "Small_Rotary_Pointer.png", 36, 135, 225, 0, 0, 2)      \
    X(BeatDelayRotaryImages, FXF_BEAT_DELAY "RotaryOff.png", FXF_BEAT_DELAY "RotaryOn.png",                       \
      FXF_BEAT_DELAY "RotaryOff.png", FXF_BEAT_DELAY "RotaryPointer.png", 40, 135, 225, 0, 0, 2)                  \
    X(BucketBrigadeSmallRotaryImages, FXF_BUCKET_BRIGADE "SmallRotaryOff.png", FXF_BUCKET_BRIGADE "SmallRotaryOn.png", \
      FXF_BUCKET_BRIGADE "SmallRotaryOff.png", FXF_BUCKET_BRIGADE "SmallRotaryPointer.png", 44, 135, 225, 0, 0, 2) \
    X(BucketBrigadeLargeRotaryImages, FXF_BUCKET_BRIGADE "LargeRotaryOff.png", FXF_BUCKET_BRIGADE "LargeRotaryOn.png", \
      FXF_BUCKET_BRIGADE "LargeRotaryOff.png", FXF_BUCKET_BRIGADE "LargeRotaryPointer.png", 52, 135, 225, 0, 0, 2) \
    X(EchoRotaryImages, FXF_ECHO "RotaryOff.png", FXF_ECHO "RotaryOn.png", FXF_ECHO "RotaryOff.png",             \
      FXF_ECHO "RotaryPointer.png", 48, 135, 225, 0, 0, 2)                                                        \
    X(EchoLargeRotaryImages, FXF_ECHO "LargeRotaryOff.png", FXF_ECHO "LargeRotaryOn.png",                         \
      FXF_ECHO "LargeRotaryOff.png", FXF_ECHO "LargeRotaryPointer.png", 60, 6, 215, 0, 0, 48)

// Value controls (a screen behind a value): X(name, normal, active, disabled, width, height).
#define FX_VALUE_SETS(X)                                                                                           \
    X(DigitalDelayTapButtonImages, FXF_DIGITAL_DELAY "DD_SubTs_TapButton.png",                                    \
      FXF_DIGITAL_DELAY "DD_SubTs_TapButtonActive.png", FXF_DIGITAL_DELAY "DD_SubTs_TapButtonInActive.png", 112, 133) \
    X(SMR1ControlImages, FXF_SMR1 "SMR1TFTControl_light.png", FXF_SMR1 "SMR1TFTControlActive_light.png",           \
      FXF_SMR1 "SMR1TFTControlDisabled_light.png", 91, 30)                                                        \
    X(SMR1DarkControlImages, FXF_SMR1 "SMR1TFTControlDarkBackground_light.png",                                   \
      FXF_SMR1 "SMR1TFTControlDarkBackgroundActive_light.png",                                                    \
      FXF_SMR1 "SMR1TFTControlDarkBackgroundDisabled_light.png", 91, 30)                                          \
    X(MBCompFrequencyControlImages, FXF_MBCOMP "FrequencyTFTControl.png", FXF_MBCOMP "FrequencyTFTControlActive.png", \
      FXF_MBCOMP "FrequencyTFTControl.png", 70, 26)                                                               \
    X(MBCompSmallControlImages, FXF_MBCOMP "SmallTFTControl.png", FXF_MBCOMP "SmallTFTControlActive.png",         \
      FXF_MBCOMP "SmallTFTControl.png", 56, 24)                                                                   \
    X(MBCompThresholdControlImages, FXF_MBCOMP "ThresholdTFTControl.png", FXF_MBCOMP "ThresholdTFTControlActive.png", \
      FXF_MBCOMP "ThresholdTFTControl.png", 70, 26)                                                               \
    X(MBCompTrimControlImages, FXF_MBCOMP "TrimTFTControl.png", FXF_MBCOMP "TrimTFTControlActive.png",            \
      FXF_MBCOMP "TrimTFTControl.png", 70, 26)                                                                    \
    X(MBCompAttackRelControlImages, FXF_MBCOMP "AttackRelTFTControl.png", FXF_MBCOMP "AttackRelTFTControlActive.png", \
      FXF_MBCOMP "AttackRelTFTControlDisabled.png", 70, 26)                                                       \
    X(DynamicEQControlImages, FXF_DYNAMIC_EQ "TFTControl.png", FXF_DYNAMIC_EQ "TFTControlActive.png",             \
      FXF_DYNAMIC_EQ "TFTControl.png", 70, 26)                                                                    \
    X(DynamicEQSmallControlImages, FXF_DYNAMIC_EQ "Small/TFTControl.png", FXF_DYNAMIC_EQ "Small/TFTControlActive.png", \
      FXF_DYNAMIC_EQ "Small/TFTControl.png", 56, 24)                                                              \
    X(DynamicEQSquareControlImages, FXF_DYNAMIC_EQ "Square/TFTControl.png",                                       \
      FXF_DYNAMIC_EQ "Square/TFTControlActive.png", FXF_DYNAMIC_EQ "Square/TFTControl.png", 40, 40)               \
    X(BeatDelayTapScreenImages, FXF_BEAT_DELAY "TapScreenOff.png", FXF_BEAT_DELAY "TapScreenOn.png",              \
      FXF_BEAT_DELAY "TapScreenOff.png", 91, 30)                                                                  \
    X(BucketBrigadeScreenImages, FXF_BUCKET_BRIGADE "Screen.png", FXF_BUCKET_BRIGADE "ScreenOn.png",              \
      FXF_BUCKET_BRIGADE "Screen.png", 91, 30)

// Two-picture lamps and meter looks: X(name, off, on, width, height).
#define FX_LED_SETS(X)                                                                                             \
    X(DigitalDelayLEDImages, FXF_DIGITAL_DELAY "DD_SubTs_LED.png", FXF_DIGITAL_DELAY "DD_SubTs_LED_ON.png", 17, 17) \
    X(FlangerGreenLEDImages, FXF_FLANGER "Flange_Green_LED_OFF.png", FXF_FLANGER "Flange_Green_LED_ON.png", 14, 14) \
    X(FlangerRedLEDImages, FXF_FLANGER "Flange_Red_LED_OFF.png", FXF_FLANGER "Flange_Red_LED_ON.png", 14, 14)     \
    X(FlangerYellowLEDImages, FXF_FLANGER "Flange_Yellow_LED_OFF.png", FXF_FLANGER "Flange_Yellow_LED_ON.png", 14, 14) \
    X(FlangerRedGreenLEDImages, FXF_FLANGER "Flange_Red_LED_ON.png", FXF_FLANGER "Flange_Green_LED_ON.png", 14, 14) \
    X(SubHarmonicLEDImages, FXF_SUB_HARMONIC "LED_OFF.png", FXF_SUB_HARMONIC "LED_ON.png", 14, 14)                 \
    X(SDRAMTestPassedImages, FXF_SDRAM_TEST "SDRAM_Blank_Message.png", FXF_SDRAM_TEST "SDRAM_Passed_Message.png", 101, 39) \
    X(SDRAMTestFailedImages, FXF_SDRAM_TEST "SDRAM_Blank_Message.png", FXF_SDRAM_TEST "SDRAM_Failed_Message.png", 101, 39) \
    X(SDRAMTestRunningImages, FXF_SDRAM_TEST "SDRAM_Finished_Message.png", FXF_SDRAM_TEST "SDRAM_Running_Message.png", 101, 39) \
    X(SDRAMTestV2PassedImages, FXF_SDRAM_TEST_V2 "SDRAM_Blank_Message.png", FXF_SDRAM_TEST_V2 "SDRAM_Passed_Message.png", 101, 39) \
    X(SDRAMTestV2FailedImages, FXF_SDRAM_TEST_V2 "SDRAM_Blank_Message.png", FXF_SDRAM_TEST_V2 "SDRAM_Failed_Message.png", 101, 39) \
    X(SDRAMTestV2RunningImages, FXF_SDRAM_TEST_V2 "SDRAM_Finished_Message.png", FXF_SDRAM_TEST_V2 "SDRAM_Running_Message.png", 101, 39) \
    X(SDRAMTestV3PassedImages, FXF_SDRAM_TEST_V3 "SDRAM_Blank_Message.png", FXF_SDRAM_TEST_V3 "SDRAM_Passed_Message.png", 101, 39) \
    X(SDRAMTestV3FailedImages, FXF_SDRAM_TEST_V3 "SDRAM_Blank_Message.png", FXF_SDRAM_TEST_V3 "SDRAM_Failed_Message.png", 101, 39) \
    X(SDRAMTestV3RunningImages, FXF_SDRAM_TEST_V3 "SDRAM_Finished_Message.png", FXF_SDRAM_TEST_V3 "SDRAM_Running_Message.png", 101, 39) \
    X(SDRAMTestV4PassedImages, FXF_SDRAM_TEST_V4 "SDRAM_Blank_Message.png", FXF_SDRAM_TEST_V4 "SDRAM_Passed_Message.png", 101, 39) \
    X(SDRAMTestV4FailedImages, FXF_SDRAM_TEST_V4 "SDRAM_Blank_Message.png", FXF_SDRAM_TEST_V4 "SDRAM_Failed_Message.png", 101, 39) \
    X(SDRAMTestV4RunningImages, FXF_SDRAM_TEST_V4 "SDRAM_Finished_Message.png", FXF_SDRAM_TEST_V4 "SDRAM_Running_Message.png", 101, 39) \
    X(DeEsserLEDImages, FXF_DE_ESSER "LED_OFF.png", FXF_DE_ESSER "LED_ON.png", 14, 14)                             \
    X(TransientRedLEDImages, FXF_TRANSIENT "Led_Red_Off.png", FXF_TRANSIENT "Led_Red_On.png", 14, 14)             \
    X(BeatDelayTapLEDImages, FXF_BEAT_DELAY "TapLEDOff.png", FXF_BEAT_DELAY "TapLEDOn.png", 14, 14)               \
    X(BucketBrigadeTapLEDImages, FXF_BUCKET_BRIGADE "TapLEDOff.png", FXF_BUCKET_BRIGADE "TapLEDOn.png", 14, 14)   \
    X(EchoLEDImages, FXF_ECHO "LEDOff.png", FXF_ECHO "LEDOn.png", 14, 14)                                         \
    X(DimensionMeterImages, FXF_DIMENSION "Meter_off.png", FXF_DIMENSION "Meter_on.png", 10, 60)

// Switches: X(name, states, width, height, state 0 at rest, state 0 pressed, state 1 at rest, state 1 pressed,
// state 2 at rest, state 2 pressed); the third look of every state is derived, and unused states are null.
#define FX_SWITCH_SETS(X)                                                                                          \
    X(DigitalDelayScatterButtonImages, 2, 68, 45, FXF_DIGITAL_DELAY "Scatter_Button_OFF.png",                     \
      FXF_DIGITAL_DELAY "Scatter_Button_OFF.png", FXF_DIGITAL_DELAY "Scatter_Button_ON.png",                      \
      FXF_DIGITAL_DELAY "Scatter_Button_ON.png", nullptr, nullptr)                                                \
    X(DigitalDelayLinkButtonImages, 2, 68, 45, FXF_DIGITAL_DELAY "Link_Button_OFF.png",                           \
      FXF_DIGITAL_DELAY "Link_Button_OFF.png", FXF_DIGITAL_DELAY "Link_Button_ON.png",                            \
      FXF_DIGITAL_DELAY "Link_Button_ON.png", nullptr, nullptr)                                                   \
    X(DoublerSwitchImages, 2, 58, 22, FXF_DOUBLER "ModulatorDoubler_SwitchLeft.png",                              \
      FXF_DOUBLER "ModulatorDoubler_SwitchLeft.png", FXF_DOUBLER "ModulatorDoubler_SwitchRight.png",              \
      FXF_DOUBLER "ModulatorDoubler_SwitchRight.png", nullptr, nullptr)                                           \
    X(ChorusVerticalToggleImages, 2, 28, 58, FXF_CHORUS "Vertical_Toggle_Off.png", FXF_CHORUS "Vertical_Toggle_Off.png", \
      FXF_CHORUS "Vertical_Toggle_On.png", FXF_CHORUS "Vertical_Toggle_On.png", nullptr, nullptr)                 \
    X(ChorusHorizontalToggleImages, 2, 58, 28, FXF_CHORUS "Horizontal_Toggle_Off.png",                            \
      FXF_CHORUS "Horizontal_Toggle_Off.png", FXF_CHORUS "Horizontal_Toggle_On.png",                              \
      FXF_CHORUS "Horizontal_Toggle_On.png", nullptr, nullptr)                                                    \
    X(FlangerButtonImages, 2, 47, 24, FXF_FLANGER "Flange_Button_Off.png", FXF_FLANGER "Flange_Button_Off.png",   \
      FXF_FLANGER "Flange_Button_On.png", FXF_FLANGER "Flange_Button_On.png", nullptr, nullptr)                   \
    X(SMR1ExpertButtonImages, 2, 86, 45, FXF_SMR1 "SMR1ExpertButton_light.png", FXF_SMR1 "SMR1ExpertButton_light.png", \
      FXF_SMR1 "SMR1ExpertButton_light.png", FXF_SMR1 "SMR1ExpertButton_light.png", nullptr, nullptr)             \
    X(SubHarmonicSelectSwitchImages, 2, 44, 69, FXF_SUB_HARMONIC "Select_TOP_ON.png",                             \
      FXF_SUB_HARMONIC "Select_BOTTOM_ON.png", FXF_SUB_HARMONIC "Select_BOTTOM_ON.png",                           \
      FXF_SUB_HARMONIC "Select_TOP_ON.png", nullptr, nullptr)                                                     \
    X(PhaserModeSwitchImages, 2, 58, 28, FXF_PHASER "Mono.png", FXF_PHASER "Mono.png", FXF_PHASER "Split.png",    \
      FXF_PHASER "Split.png", nullptr, nullptr)                                                                   \
    X(VocalShiftButtonImages, 2, 51, 37, FXF_VOCAL_SHIFT "Gray_Button_Off.png", FXF_VOCAL_SHIFT "Gray_Button_Off.png", \
      FXF_VOCAL_SHIFT "Blue_Button_On.png", FXF_VOCAL_SHIFT "Blue_Button_On.png", nullptr, nullptr)               \
    X(PitchDoublerButtonImages, 2, 37, 22, FXF_PITCH_DOUBLER "PitchDoubler_Button_Off.png",                       \
      FXF_PITCH_DOUBLER "PitchDoubler_Button_Off.png", FXF_PITCH_DOUBLER "PitchDoubler_Button_On.png",            \
      FXF_PITCH_DOUBLER "PitchDoubler_Button_On.png", nullptr, nullptr)                                           \
    X(RotarySpeakerOnOffSwitchImages, 2, 36, 44, FXF_ROTARY_SPEAKER "SwitchOff.png", FXF_ROTARY_SPEAKER "SwitchOff.png", \
      FXF_ROTARY_SPEAKER "SwitchOn.png", FXF_ROTARY_SPEAKER "SwitchOn.png", nullptr, nullptr)                     \
    X(RotarySpeaker5060SwitchImages, 2, 36, 44, FXF_ROTARY_SPEAKER "Switch50.png", FXF_ROTARY_SPEAKER "Switch50.png", \
      FXF_ROTARY_SPEAKER "Switch60.png", FXF_ROTARY_SPEAKER "Switch60.png", nullptr, nullptr)                     \
    X(RotarySpeakerTriSwitchImages, 3, 35, 62, FXF_ROTARY_SPEAKER "TriSwitchOne.png",                             \
      FXF_ROTARY_SPEAKER "TriSwitchOne.png", FXF_ROTARY_SPEAKER "TriSwitchTwo.png",                               \
      FXF_ROTARY_SPEAKER "TriSwitchTwo.png", FXF_ROTARY_SPEAKER "TriSwitchThree.png",                             \
      FXF_ROTARY_SPEAKER "TriSwitchThree.png")                                                                    \
    X(DeEsserButtonImages, 2, 95, 33, FXF_DE_ESSER "Button_Off.png", FXF_DE_ESSER "Button_Off.png",               \
      FXF_DE_ESSER "Button_On.png", FXF_DE_ESSER "Button_On.png", nullptr, nullptr)                               \
    X(DeEsserListenButtonImages, 2, 47, 60, FXF_DE_ESSER "Listen_Off.png", FXF_DE_ESSER "Listen_Off.png",         \
      FXF_DE_ESSER "Listen_On.png", FXF_DE_ESSER "Listen_On.png", nullptr, nullptr)                               \
    X(MBCompGreenSingleButtonImages, 1, 75, 27, FXF_MBCOMP "MultiBCompGreyButton.png",                            \
      FXF_MBCOMP "MultiBCompGreenButton.png", nullptr, nullptr, nullptr, nullptr)                                 \
    X(MBCompGreenButtonImages, 2, 75, 27, FXF_MBCOMP "MultiBCompGreyButton.png", FXF_MBCOMP "MultiBCompGreenButton.png", \
      FXF_MBCOMP "MultiBCompGreyButton.png", FXF_MBCOMP "MultiBCompGreenButton.png", nullptr, nullptr)            \
    X(MBCompRedButtonImages, 2, 75, 27, FXF_MBCOMP "MultiBCompGreyButton.png", FXF_MBCOMP "MultiBCompGreyButton.png", \
      FXF_MBCOMP "MultiBCompRedButton.png", FXF_MBCOMP "MultiBCompRedButton.png", nullptr, nullptr)               \
    X(MBCompPFLButtonImages, 2, 30, 17, FXF_MBCOMP "MultiBCompPFLButtonOff.png", FXF_MBCOMP "MultiBCompPFLButtonOff.png", \
      FXF_MBCOMP "MultiBCompPFLButtonOn.png", FXF_MBCOMP "MultiBCompPFLButtonOn.png", nullptr, nullptr)           \
    X(MBCompInButtonImages, 2, 30, 17, FXF_MBCOMP "MultiBCompInButtonOff.png", FXF_MBCOMP "MultiBCompInButtonOff.png", \
      FXF_MBCOMP "MultiBCompInButtonOn.png", FXF_MBCOMP "MultiBCompInButtonOn.png", nullptr, nullptr)             \
    X(MBCompLinkButtonImages, 2, 37, 25, FXF_MBCOMP "LinkButtonOff.png", FXF_MBCOMP "LinkButtonOff.png",          \
      FXF_MBCOMP "LinkButtonOn.png", FXF_MBCOMP "LinkButtonOn.png", nullptr, nullptr)                             \
    X(MBCompRelativeButtonImages, 2, 37, 25, FXF_MBCOMP "RelativeButtonOff.png", FXF_MBCOMP "RelativeButtonOff.png", \
      FXF_MBCOMP "RelativeButtonOn.png", FXF_MBCOMP "RelativeButtonOn.png", nullptr, nullptr)                     \
    X(DynamicEQGreyButtonImages, 2, 73, 28, FXF_DYNAMIC_EQ "DynEQGreyButton.png", FXF_DYNAMIC_EQ "DynEQGreyButton.png", \
      FXF_DYNAMIC_EQ "DynEQGreyButton.png", FXF_DYNAMIC_EQ "DynEQGreyButton.png", nullptr, nullptr)               \
    X(DynamicEQGreenButtonImages, 2, 73, 28, FXF_DYNAMIC_EQ "DynEQGreyButton.png", FXF_DYNAMIC_EQ "DynEQGreyButton.png", \
      FXF_DYNAMIC_EQ "DynEQGreenButton.png", FXF_DYNAMIC_EQ "DynEQGreenButton.png", nullptr, nullptr)             \
    X(DynamicEQRedButtonImages, 2, 73, 28, FXF_DYNAMIC_EQ "DynEQGreyButton.png", FXF_DYNAMIC_EQ "DynEQGreyButton.png", \
      FXF_DYNAMIC_EQ "DynEQRedButton.png", FXF_DYNAMIC_EQ "DynEQRedButton.png", nullptr, nullptr)                 \
    X(DynamicEQInButtonImages, 2, 40, 29, FXF_DYNAMIC_EQ "DynEQInButtonOff.png", FXF_DYNAMIC_EQ "DynEQInButtonOff.png", \
      FXF_DYNAMIC_EQ "DynEQInButtonOn.png", FXF_DYNAMIC_EQ "DynEQInButtonOn.png", nullptr, nullptr)               \
    X(DynamicEQReleaseButtonImages, 2, 45, 30, FXF_DYNAMIC_EQ "ReleaseButtonUp.png", FXF_DYNAMIC_EQ "ReleaseButtonDown.png", \
      FXF_DYNAMIC_EQ "ReleaseButtonUp.png", FXF_DYNAMIC_EQ "ReleaseButtonDown.png", nullptr, nullptr)             \
    X(DynamicEQAboveBelowSwitchImages, 2, 46, 39, FXF_DYNAMIC_EQ "Above.png", FXF_DYNAMIC_EQ "Above.png",         \
      FXF_DYNAMIC_EQ "Below.png", FXF_DYNAMIC_EQ "Below.png", nullptr, nullptr)                                   \
    X(TransientGreenSwitchImages, 2, 45, 45, FXF_TRANSIENT "Switch_Green_Up.png", FXF_TRANSIENT "Switch_Green_Up.png", \
      FXF_TRANSIENT "Switch_Green_Down.png", FXF_TRANSIENT "Switch_Green_Down.png", nullptr, nullptr)             \
    X(TransientYellowSwitchImages, 2, 45, 45, FXF_TRANSIENT "Switch_Yellow_Up.png",                               \
      FXF_TRANSIENT "Switch_Yellow_Up.png", FXF_TRANSIENT "Switch_Yellow_Down.png",                               \
      FXF_TRANSIENT "Switch_Yellow_Down.png", nullptr, nullptr)                                                   \
    X(TransientToggleSwitchImages, 2, 82, 56, FXF_TRANSIENT "Toggle_Switch_Down.png",                             \
      FXF_TRANSIENT "Toggle_Switch_Down.png", FXF_TRANSIENT "Toggle_Switch_Up.png",                               \
      FXF_TRANSIENT "Toggle_Switch_Up.png", nullptr, nullptr)                                                     \
    X(BeatDelayLinkButtonImages, 2, 41, 35, FXF_BEAT_DELAY "LinkButtonOff.png", FXF_BEAT_DELAY "LinkButtonOff.png", \
      FXF_BEAT_DELAY "LinkButtonOn.png", FXF_BEAT_DELAY "LinkButtonOn.png", nullptr, nullptr)                     \
    X(BeatDelayScatterButtonImages, 2, 41, 35, FXF_BEAT_DELAY "ScatterButtonOff.png",                             \
      FXF_BEAT_DELAY "ScatterButtonOff.png", FXF_BEAT_DELAY "ScatterButtonOn.png",                                \
      FXF_BEAT_DELAY "ScatterButtonOn.png", nullptr, nullptr)                                                     \
    X(BeatDelayVerticalSwitchImages, 2, 21, 37, FXF_BEAT_DELAY "SwitchVerticalDown.png",                          \
      FXF_BEAT_DELAY "SwitchVerticalDown.png", FXF_BEAT_DELAY "SwitchVerticalUp.png",                             \
      FXF_BEAT_DELAY "SwitchVerticalUp.png", nullptr, nullptr)                                                    \
    X(BucketBrigadeSquareButtonImages, 2, 45, 29, FXF_BUCKET_BRIGADE "SquareButtonOff.png",                       \
      FXF_BUCKET_BRIGADE "SquareButtonOff.png", FXF_BUCKET_BRIGADE "SquareButtonOn.png",                          \
      FXF_BUCKET_BRIGADE "SquareButtonOn.png", nullptr, nullptr)                                                  \
    X(BucketBrigadeTwoWaySwitchImages, 2, 30, 45, FXF_BUCKET_BRIGADE "VerticalSwitch2Up.png",                     \
      FXF_BUCKET_BRIGADE "VerticalSwitch2Up.png", FXF_BUCKET_BRIGADE "VerticalSwitch2Down.png",                   \
      FXF_BUCKET_BRIGADE "VerticalSwitch2Down.png", nullptr, nullptr)                                             \
    X(BucketBrigadeThreeWaySwitchImages, 3, 30, 53, FXF_BUCKET_BRIGADE "VerticalSwitch3Up.png",                   \
      FXF_BUCKET_BRIGADE "VerticalSwitch3Up.png", FXF_BUCKET_BRIGADE "VerticalSwitch3Mid.png",                    \
      FXF_BUCKET_BRIGADE "VerticalSwitch3Mid.png", FXF_BUCKET_BRIGADE "VerticalSwitch3Down.png",                  \
      FXF_BUCKET_BRIGADE "VerticalSwitch3Down.png")                                                               \
    X(EchoNoiseSwitchImages, 2, 26, 66, FXF_ECHO "Noise_Switch_On.png", FXF_ECHO "Noise_Switch_On.png",           \
      FXF_ECHO "Noise_Switch_Off.png", FXF_ECHO "Noise_Switch_Off.png", nullptr, nullptr)                         \
    X(DimensionButton1Images, 2, 44, 64, FXF_DIMENSION "Button_1_off.png", FXF_DIMENSION "Button_1_off.png",      \
      FXF_DIMENSION "Button_1_on.png", FXF_DIMENSION "Button_1_on.png", nullptr, nullptr)                         \
    X(DimensionButton2Images, 2, 44, 64, FXF_DIMENSION "Button_2_off.png", FXF_DIMENSION "Button_2_off.png",      \
      FXF_DIMENSION "Button_2_on.png", FXF_DIMENSION "Button_2_on.png", nullptr, nullptr)                         \
    X(DimensionButton3Images, 2, 44, 64, FXF_DIMENSION "Button_3_off.png", FXF_DIMENSION "Button_3_off.png",      \
      FXF_DIMENSION "Button_3_on.png", FXF_DIMENSION "Button_3_on.png", nullptr, nullptr)                         \
    X(DimensionButton4Images, 2, 44, 64, FXF_DIMENSION "Button_4_off.png", FXF_DIMENSION "Button_4_off.png",      \
      FXF_DIMENSION "Button_4_on.png", FXF_DIMENSION "Button_4_on.png", nullptr, nullptr)                         \
    X(DimensionEButtonImages, 2, 44, 60, FXF_DIMENSION "E_off.png", FXF_DIMENSION "E_off.png",                    \
      FXF_DIMENSION "E_on.png", FXF_DIMENSION "E_on.png", nullptr, nullptr)                                       \
    X(DimensionOffButtonImages, 2, 44, 64, FXF_DIMENSION "Button_Off_off.png", FXF_DIMENSION "Button_Off_off.png", \
      FXF_DIMENSION "Button_Off_on.png", FXF_DIMENSION "Button_Off_on.png", nullptr, nullptr)                     \
    X(DimensionInsertSendSwitchImages, 2, 144, 35, FXF_DIMENSION "Switch_Insert.png", FXF_DIMENSION "Switch_Insert.png", \
      FXF_DIMENSION "Switch_Send.png", FXF_DIMENSION "Switch_Send.png", nullptr, nullptr)

// Pulsing lamps: X(name, off, on, side in pixels); 40 frames blend one into the other.
#define FX_PULSING_LED_SETS(X)                                                                                     \
    X(PhaserPulsingLEDImages, FXF_PHASER "LED_Off.png", FXF_PHASER "LED_On.png", 16)                              \
    X(RotarySpeakerPulsingLEDImages, FXF_ROTARY_SPEAKER "LED_Off.png", FXF_ROTARY_SPEAKER "LED_On.png", 16)

// Note-value selectors: X(name, folder, width, height).
#define FX_TAP_NOTE_SETS(X)                                                                                        \
    X(BeatDelayNoteControlImages, FXF_BEAT_DELAY "NoteControl/", 60, 40)                                          \
    X(BeatDelayFractionControlImages, FXF_BEAT_DELAY "FractionControl/", 60, 40)                                  \
    X(BucketBrigadeFractionControlImages, FXF_BUCKET_BRIGADE "FractionControl/", 60, 40)                          \
    X(BucketBrigadeNoteControlImages, FXF_BUCKET_BRIGADE "NoteControl/", 60, 40)

// The pictures no set row lists: the gated reverb's painted switch, the SMR1 page button's three looks, the
// transient designer's four-level lamp and the echo's needle frames.
#define FX_GATED_VERB_LED_OFF FXF_GATED_VERB "GV_LED_OFF.png"
// Partner of the unlit picture above. Unlike a row of FX_LED_SETS, the pair carries no size, so a
// user has to take it from the loaded picture or know it.
#define FX_GATED_VERB_LED_ON FXF_GATED_VERB "GV_LED_ON.png"
// The lever and the lamp are separate files, so two lever and two lamp pictures are enough for all
// 2 x 2 = 4 combinations.
#define FX_GATED_VERB_SWITCH_DOWN FXF_GATED_VERB "GV_Switch_Down.png"
// Written with a capital "UP" where its partner has "Down". Qt resource paths are case sensitive,
// so the spelling must be kept.
#define FX_GATED_VERB_SWITCH_UP FXF_GATED_VERB "GV_Switch_UP.png"
// The look at rest. The button has one picture per look and not per state, which is why it does
// not fit the columns of FX_SWITCH_SETS.
#define FX_SMR1_PAGE_BUTTON FXF_SMR1 "SMR1PageButton_light.png"
// Has to match the other two looks in size, because no width or height is stated here that would
// reveal a difference.
#define FX_SMR1_PAGE_BUTTON_ACTIVE FXF_SMR1 "SMR1PageButtonActive_light.png"
// A real file, whereas the switch rows have no column for a third look. A redrawn button therefore
// needs this picture redrawn too.
#define FX_SMR1_PAGE_BUTTON_DISABLED FXF_SMR1 "SMR1PageButtonDisabled_light.png"
// The only dark picture of this lamp: yellow and orange below have lit files alone. The red lamp
// is a separate set with its own off picture in FX_LED_SETS.
#define FX_TRANSIENT_GREEN_OFF FXF_TRANSIENT "Led_Green_Off.png"
// The lamp's thresholds are in kTransientLevels, in 1/256 dB: -25600 / 256 = -100 dB and -7680 /
// 256 = -30 dB for the first two.
#define FX_TRANSIENT_GREEN_ON FXF_TRANSIENT "Led_Green_On.png"
// All pictures of the lamp need one size, since they replace each other at the same place as the
// level moves.
#define FX_TRANSIENT_YELLOW_ON FXF_TRANSIENT "Led_Yellow_On.png"
// The upper two thresholds are -3840 / 256 = -15 dB and -2560 / 256 = -10 dB, so the top steps lie
// closer together than the lower ones.
#define FX_TRANSIENT_ORANGE_ON FXF_TRANSIENT "Led_Orange_On.png"
// A path stem and not a file: the frame number and extension are still to be added, as in
// ":/FXIEchoAndDelay/Echo/VUMeter/VUMeter_7.png". The frames count from 1, so a zero-based index
// needs 1 added, and 0 names no frame.
#define FX_ECHO_VU_FRAMES FXF_ECHO "VUMeter/VUMeter"

namespace FXImageCatalogue
{
// The note-value selector's 15 pictures in state order, and the second list (entries 7 to 13 differ).
constexpr int kNoteStates = 15;
// The state is the index, and the letters A to O follow it. The notes rise in length, which puts
// triplets and dotted notes between the plain ones: an eighth triplet is 1/12, or 0.083, and comes
// before the dotted sixteenth at 3/32, or 0.094. Too many names stop the build, but too few would
// leave null pointers at the end.
constexpr const char* kNoteFiles[kNoteStates] = {
    "A-1-16t.png", "B-1-16.png", "C-1-8t.png", "D-1-16dot.png", "E-1-8.png", "F-1-4t.png", "G-1-8dot.png",
    "H-1-4.png",   "I-1-2t.png", "J-1-4dot.png", "K-1-2.png", "L-1t.png",   "M-1-2dot.png", "N-1.png", "O-1dot.png",
};
// Keeps the order of the first list, so a state means the same note in both and a selector can
// change lists without converting its value. State 7 is "H-1-4.png" there and "HM-1-4.png" here.
// Together the lists name 15 + 7 = 22 different files.
constexpr const char* kSecondNoteFiles[kNoteStates] = {
    "A-1-16t.png", "B-1-16.png", "C-1-8t.png", "D-1-16dot.png", "E-1-8.png", "F-1-4t.png", "G-1-8dot.png",
    "HM-1-4.png",  "IM-1-2t.png", "JM-1-4dot.png", "KM-1-2.png", "LM-1t.png", "MM-1-2dot.png", "NM-1.png", "O-1dot.png",
};
// Kept out of the two lists because it belongs to no state: as an entry it would shift the states
// or add a sixteenth, and a loop over kNoteStates would treat it as a note.
constexpr const char* kNoteOverlay = "overlay.png";
// The echo's needle meter: frames 1 to 63 named VUMeter_<n>.png.
constexpr int kVUFrames = 63;
// The transient designer's four-level lamp: thresholds in 1/256 dB.
constexpr short kTransientLevels[4] = {-25600, -7680, -3840, -2560};
// The pulsing lamps' frame count.
constexpr int kPulsingFrames = 40;
} // namespace FXImageCatalogue
