#pragma once

#include "KivNet/Core/KivNetTypes.h"

#include <QDialog>
#include <QString>

#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTextEdit;
class cDspDiagIntermediate;

// The developer's window on DSP memory: one of the 16 DSPs, a memory space (P, X or Y), a start address and a
// word count; "Get" prints the words as address, word and fractional value, "Set" writes one value into the
// run of words. It works only through "DSP Diagnostic Manager", by its own messenger; a request the manager
// would refuse (no memory space, more words than one reply holds, words beyond address 0xFFFF, a value that is
// not a 24-bit word) is refused here with the reason in the history, and nothing is sent.
class cDSPDiagnosticsDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr ULONG kMaximumWords = 3749;
    static constexpr ULONG kHighestAddress = 0xFFFF;

    explicit cDSPDiagnosticsDialog(QWidget* parent);
    ~cDSPDiagnosticsDialog() override;

    // 0 for P, 1 for X, 2 for Y, 255 when no space is chosen.
    UBYTE MemorySpace() const;
    cDspDiagIntermediate* GetIntermediate() const { return mIntermediate.get(); }

    // Why the manager would refuse the request (empty when it would not); a write also checks its value.
    static QString Refusal(UBYTE memory, SLONG startAddress, SLONG length, bool write, SLONG value);

private slots:
    void on_GetButton_released();
    void on_SetButton_released();
    void on_ClearButton_released();

private:
    // The three texts as numbers (C bases: 0x hexadecimal, a leading 0 octal); false when one does not convert.
    bool ReadNumbers(SLONG* startAddress, SLONG* length, SLONG* value, bool withValue) const;
    // Adds the refusal to the history and the log; true when there was one.
    bool Refused(UBYTE memory, SLONG startAddress, SLONG length, bool write, SLONG value);

    QSpinBox* mDSPNumber = nullptr;
    QRadioButton* mPMem = nullptr;
    QRadioButton* mXMem = nullptr;
    QRadioButton* mYMem = nullptr;
    QLineEdit* mStartAddress = nullptr;
    QLineEdit* mLength = nullptr;
    QLineEdit* mValue = nullptr;
    QTextEdit* mHistory = nullptr;
    std::unique_ptr<cDspDiagIntermediate> mIntermediate;
};
