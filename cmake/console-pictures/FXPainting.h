#pragma once

// The effect rack's pictures in the console look: front and back plates, rack-button logos, knobs, buttons,
// levers, lamps, screens, legends and meters, each drawn from its family's colour and the words of its file
// name (On, Off, Green, Up, Down, ...), at the size the effect image catalogue gives.

#include "Painting.h"

#include <QString>

namespace Pictures
{
namespace FX
{
// The family of a resource path: its display name and its colour.
struct sFamily
{
    const char* mFolder;
    const char* mName;
    const char* mShortName;
    QColor mColour;
};
const sFamily& FamilyOf(const QString& resource);

// The lit look of a file: its words say on, lit, pressed or down.
bool IsLit(const QString& file);
// A colour word of the file name (Green, Red, Yellow, Orange, Blue), else the fallback.
QColor ColourWord(const QString& file, const QColor& fallback);

void Faceplate(QImage& image, const sFamily& family);
void Rear(QImage& image, const sFamily& family, bool insert);
void Logo(QImage& image, const sFamily& family, const QString& file, bool on);
void NumberPlate(QImage& image, bool on);
void Legend(QImage& image, const QString& text);
void Fade(QImage& image);
void Graph(QImage& image);
void Box(QImage& image, const sFamily& family);
void FaderCap(QImage& image, bool selected);
void KnobMarks(QImage& image);
void MeterFace(QImage& image);
void Glow(QImage& image, const sFamily& family);

// window: the knob shows its value in its middle (a pale window on the cap, the pointer a tick on the rim).
void KnobBase(QImage& image, const sFamily& family, bool active, bool disabled, bool window = false);
void KnobPointer(QImage& image, bool pointerless, bool window = false);
// 0 normal, 1 active, 2 disabled; pale for a read-out of dark text.
void Screen(QImage& image, const sFamily& family, int look, bool pale = false);
// The place of a read-out that shows nothing: a faint outline.
// A thin rule across, with a dot at its left end, in the family's colour.
void Rule(QImage& image, const sFamily& family);
void EmptySlot(QImage& image);
// A pale pad for dark print (the delays' tap buttons, the print windows of some faceplates), in the same three
// looks.
void TapPad(QImage& image, int look);
void Lamp(QImage& image, const QColor& colour, bool lit);
// A message lamp of the memory tests: blank, passed, failed, running or finished.
void MessageLamp(QImage& image, const QString& file);
// A pale button is for a panel that writes its labels black on it.
void Button(QImage& image, const sFamily& family, const QString& file, const QString& legend, bool pale = false);
// A button that takes no touch, its legend printed grey on it (the label of a disabled switch without a disabled
// style is not shown).
void DisabledButton(QImage& image, const QString& legend);
// A lever at a position from 0 (up or left) to positions - 1, with an optional legend per end.
void Lever(QImage& image, int position, int positions, const QString& legend);
void NoteValue(QImage& image, const QString& text, bool highlighted);
void NoteOverlay(QImage& image);
void NeedleFrame(QImage& image, int frame, int frames);
} // namespace FX
} // namespace Pictures
