#pragma once

// What the fuzz targets share: the Qt application object of the process, a widget painted off the screen, and a
// reader that takes a fuzz input from its front, one field after the other, so that seed inputs are written
// plainly in the same order.

#include <QByteArray>
#include <QString>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>

class QWidget;
class cFuzzInput;

namespace FuzzSupport
{
// Creates the process's QCoreApplication (or QApplication on the offscreen platform) once, from
// LLVMFuzzerInitialize.
void StartCoreApplication(int* argc, char*** argv);
void StartWidgetApplication(int* argc, char*** argv);

// Writes a failed check of a target to standard error and aborts, so that the fuzzer keeps the input.
[[noreturn]] void Fail(const char* what);

// Writes a file whole, making its folder first; false when it could not (a folder in the way is a file, say).
bool WriteFile(const QString& path, const QByteArray& bytes);
// The same for a file the run cannot go on without: a file that could not be written fails the run with failure.
void WriteFileOrFail(const QString& path, const QByteArray& bytes, const char* failure);
// A file's bytes, or none when it cannot be read.
QByteArray ReadFile(const QString& path);
// A path below a folder from a name of the input: its parts joined with "/", empty parts, "." and ".." and parts
// holding a NUL left out, so that it stays below the folder; at most maxParts parts, each cut to maxLength
// characters (none cut when negative). Empty when no part is left.
QString PathBelow(const QByteArray& name, int maxParts = INT_MAX, int maxLength = -1);
// Puts one entry of a tree from the input: a kind byte (modulo 3: a file, a folder, a link), a place read by
// place, then for a file or folder its length-counted content, for a link the place it points to. An entry whose
// place is taken already, or whose folder is a file, is left out.
void MakeTreeEntry(cFuzzInput& input, const std::function<QString(cFuzzInput&)>& place);
// Paints a widget into an image of its size (at least one pixel each way), as a repaint on the screen would.
void Render(QWidget& widget);
// Sends the posted events, then paints each of the widgets so.
void RenderAll(QWidget* const* widgets, std::size_t count);
template <std::size_t N>
void RenderAll(QWidget* const (&widgets)[N])
{
    RenderAll(widgets, N);
}
} // namespace FuzzSupport

// Reads a fuzz input from its front; past the end every field reads as zero and every byte run as empty.
class cFuzzInput
{
public:
    cFuzzInput(const std::uint8_t* data, std::size_t size)
        : mData(data)
        , mSize(size)
    {
    }

    bool AtEnd() const { return mPosition >= mSize; }
    std::size_t Remaining() const { return mSize - mPosition; }

    std::uint8_t Byte() { return AtEnd() ? 0 : mData[mPosition++]; }
    // Big-endian, as the bus writes its words.
    std::uint16_t Word()
    {
        const std::uint16_t high = Byte();
        return static_cast<std::uint16_t>((high << 8) | Byte());
    }
    // At most count bytes (fewer at the end of the input).
    QByteArray Bytes(std::size_t count)
    {
        const std::size_t taken = count < Remaining() ? count : Remaining();
        const QByteArray bytes(reinterpret_cast<const char*>(mData + mPosition), static_cast<int>(taken));
        mPosition += taken;
        return bytes;
    }
    // A run of bytes preceded by its big-endian 16-bit length.
    QByteArray Counted() { return Bytes(Word()); }
    // Everything not yet read.
    QByteArray Rest() { return Bytes(Remaining()); }

private:
    const std::uint8_t* mData;
    std::size_t mSize;
    std::size_t mPosition = 0;
};
