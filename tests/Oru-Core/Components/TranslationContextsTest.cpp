/*
 * Looks up shared texts by context, source and comment together, first with a compiled translation
 * installed and then without it. The helpers turn each result into a std::string, so that a failed
 * comparison prints readable text. The installed translator is process-wide state which both the
 * value interpreter and the tr calls read, so the first test has to take it out again. The second
 * test walks the key tables themselves and needs no translator.
 */
#include "Oru-Core/Components/Binding/TranslationContexts.h"

#include "Oru-Core/Components/Binding/ValueInterpreterQObject.h"
#include "Oru-Core/Components/Binding/ValueInterpreterUnits.h"
#include "kit/TranslationCompiler.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace
{
// The bar keeps the two parts apart, so an expected "Aus|" also proves that the units are empty.
std::string Joined(const QPair<QString, QString>& texts)
{
    return (texts.first + QLatin1Char('|') + texts.second).toStdString();
}

// The format is fixed at one decimal and not compact, which is why the units below keep their
// leading space.
std::string Interpreted(int type, UWORD raw)
{
    return Joined(cKivCCValueInterpreterQObject::InterpretValue(raw, {type, 1, 0}, 1.0));
}

// Leaving the comment out asks for the entry without one, which is a different key from the same
// source with "Button label".
std::string Tr(const QMetaObject& context, const char* source, const char* comment = nullptr)
{
    return context.tr(source, comment).toStdString();
}
} // namespace

TEST(TranslationContexts, SharedTextsAreTranslatedByContextSourceAndComment)
{
    QString error;
    const QByteArray compiled = CompileTranslationSource(QStringLiteral(ORU_SHARED_CONTEXTS_TEST_TS), &error);
    ASSERT_FALSE(compiled.isEmpty()) << error.toStdString();
    QTranslator translator;
    // This overload of load reads the bytes in place without copying them, so compiled has to live
    // for as long as the translator is used.
    ASSERT_TRUE(translator.load(reinterpret_cast<const uchar*>(compiled.constData()), compiled.size()));
    QCoreApplication::installTranslator(&translator);

    // The value interpreter's special texts and units; "dB" of types 31 and 32 has its own comment.
    EXPECT_EQ(Interpreted(31, 0x8000 - 40 * 256), "Aus|");
    EXPECT_EQ(Interpreted(1, 0), "-Unendlich| dB");
    EXPECT_EQ(Interpreted(31, 0x8000), "0.0| Dezibel");
    EXPECT_EQ(Interpreted(12, 0x8000), "0.0| Grad C");
    // Type 39 counts in 256ths: 256 / 256 = 1.0.
    EXPECT_EQ(Interpreted(39, 256), "1.0| Sek.");
    EXPECT_EQ(TranslateValueUnit(UNIT_MINUTES).toStdString(), "Min.");
    EXPECT_EQ(TranslateValueUnit(UNIT_METRES).toStdString(), "m");

    // The same source under two comments is two entries.
    EXPECT_EQ(Tr(cUICommonTr::staticMetaObject, "Cancel", "Button label"), "Abbrechen");
    EXPECT_EQ(Tr(cUICommonTr::staticMetaObject, "Cancel"), "Abbruch");
    EXPECT_EQ(Tr(cUICommonTr::staticMetaObject, "Right", "Channel name suffix"), "Rechts");
    // No entry matches this comment, so tr hands back the source text.
    EXPECT_EQ(Tr(cUICommonTr::staticMetaObject, "Right", "Button label"), "Right");
    // The key holds the raw placeholders, so the numbers are filled in only after the lookup.
    EXPECT_EQ(QString::fromStdString(Tr(cUIArgumentOrderTr::staticMetaObject, "%1/%2",
                                        "Stereo channel separator - %1:Left channel number, "
                                        "%2:Right channel number"))
                  .arg(5)
                  .arg(6)
                  .toStdString(),
              "5+6");
    EXPECT_EQ(Tr(cUIPunctuationOnlyTr::staticMetaObject, "...", "Text elide"), "\xE2\x80\xA6");
    // A context is part of the key.
    EXPECT_EQ(Tr(cUIPunctuationOnlyTr::staticMetaObject, "Cancel", "Button label"), "Cancel");

    QCoreApplication::removeTranslator(&translator);
    // The same calls now give their source texts, which shows that no translated text was kept
    // from the first run.
    EXPECT_EQ(Interpreted(31, 0x8000 - 40 * 256), "Off|");
    EXPECT_EQ(Interpreted(12, 0x8000), "0.0| \xC2\xB0" "C");
    EXPECT_EQ(Tr(cUICommonTr::staticMetaObject, "Cancel", "Button label"), "Cancel");
}

TEST(TranslationContexts, EveryKeyIsUniqueWithinItsContext)
{
    // The expected size stands beside each getter, so a key added to or lost from a table fails
    // here as well.
    const std::pair<const sTranslationKey* (*)(int*), int> kContexts[] = {
        {cTranslationContexts::GetUICommonKeys, 171},
        {cTranslationContexts::GetArgumentOrderKeys, 4},
        {cTranslationContexts::GetPunctuationOnlyKeys, 1},
        {cTranslationContexts::GetUnitsKeys, 17},
    };
    for (const auto& context : kContexts)
    {
        int count = 0;
        const sTranslationKey* keys = context.first(&count);
        EXPECT_EQ(count, context.second);
        std::set<std::pair<std::string, std::string>> seen;
        for (int n = 0; n < count; ++n)
        {
            // A null comment is its own key, apart from any text.
            const std::string comment = keys[n].mComment ? std::string("=") + keys[n].mComment : std::string();
            // insert reports false for a pair that is already present, which is how a duplicate
            // shows. The "=" prefix turns an empty comment into "=", while a null one stays an
            // empty string.
            EXPECT_TRUE(seen.insert({keys[n].mSource, comment}).second) << keys[n].mSource << " " << comment;
        }
    }
}
