#pragma once

#include <QObject>

// The contexts in which texts shared by many screens are translated, so that one translation serves every screen
// and translators see related texts together. Never instantiated: a text is translated with tr(source, comment)
// on the context's static meta-object, and the translation files key each entry by context, source and comment
// (a null comment is another key than an empty one).

// Common words and messages: button, tab and processing-control labels, audio sources and destinations, library
// popups and more.
class cUICommonTr : public QObject
{
    Q_OBJECT
};

// Units and special value texts of the value interpreter, and the minutes and seconds of times.
class cValueInterpreterUnitsTr : public QObject
{
    Q_OBJECT
};

// Patterns filled with QString::arg whose argument order a translation may change.
class cUIArgumentOrderTr : public QObject
{
    Q_OBJECT
};

// Punctuation alone: the mark at the end of a text that does not fit.
class cUIPunctuationOnlyTr : public QObject
{
    Q_OBJECT
};

// One entry of a shared context: its source text and its comment (null for none).
struct sTranslationKey
{
    const char* mSource;
    const char* mComment;
};

// Every entry of the shared contexts, so that the texts of all screens can be listed for the translators and a
// translation file checked against them. The units context lists the value interpreter's units
// (GetValueUnitKeys) and the minutes unit.
class cTranslationContexts
{
public:
    cTranslationContexts() = delete;

    static const sTranslationKey* GetUICommonKeys(int* count);
    static const sTranslationKey* GetArgumentOrderKeys(int* count);
    static const sTranslationKey* GetPunctuationOnlyKeys(int* count);
    static const sTranslationKey* GetUnitsKeys(int* count);
};
