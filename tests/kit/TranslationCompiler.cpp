/*
 * Turns a translation source into the bytes QTranslator loads. ReadMessages collects the
 * translated messages from the XML, then each one is written as a record of tagged fields while
 * its hash and record offset are noted. The sorted hash table and the records are finally framed
 * as two sections behind the signature. Nothing is returned until the whole source has parsed
 * without error.
 */
#include "TranslationCompiler.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace
{
// The binary translation file: a 16-byte signature, then sections of (tag, 32-bit big-endian length, bytes).
const unsigned char kSignature[16] = {0x3C, 0xB8, 0x64, 0x18, 0xCA, 0xEF, 0x9C, 0x95,
                                      0xCD, 0x21, 0x1C, 0xBF, 0x60, 0xA1, 0xBD, 0xDD};
enum : char
{
    SECTION_HASHES = 0x42,
    SECTION_MESSAGES = 0x69,
};
// Fields of one message record.
enum : char
{
    FIELD_END = 1,
    FIELD_TRANSLATION = 3, // UTF-16, big-endian
    FIELD_SOURCE = 6,      // UTF-8, as passed to tr()
    FIELD_CONTEXT = 7,
    FIELD_COMMENT = 8,
};

struct sMessage
{
    QByteArray mContext;
    QByteArray mSource;
    QByteArray mComment;
    QString mTranslation;
};

void Append32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

// One field is a tag, a big-endian length and the bytes: a source text "ab" becomes 06 00 00 00 02
// 61 62.
void AppendField(QByteArray& out, char field, const QByteArray& bytes)
{
    out.append(field);
    Append32(out, quint32(bytes.size()));
    out.append(bytes);
}

// The key QTranslator searches by: the ELF hash of the source text followed by the comment (never 0).
quint32 MessageHash(const QByteArray& source, const QByteArray& comment)
{
    quint32 h = 0;
    for (const QByteArray* part : {&source, &comment}) {
        for (char c : *part) {
            // The cast keeps UTF-8 bytes above 0x7F from being added as negative numbers. For "ab"
            // without a comment, h goes from 0x61 to 0x610 + 0x62 = 0x672.
            h = (h << 4) + static_cast<unsigned char>(c);
            const quint32 g = h & 0xf0000000u;
            if (g != 0) {
                h ^= g >> 24;
            }
            // Clearing the top four bits, already folded in below, keeps the next shift from
            // losing any.
            h &= ~g;
        }
    }
    return h == 0 ? 1 : h;
}

bool ReadMessages(QXmlStreamReader& xml, std::vector<sMessage>& messages)
{
    // The context name comes before its messages in the source, so it is remembered here and
    // copied into each message that follows.
    QByteArray context;
    sMessage message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QStringRef name = xml.name();
            if (name == QLatin1String("context")) {
                context.clear();
            } else if (name == QLatin1String("name")) {
                context = xml.readElementText().toUtf8();
            } else if (name == QLatin1String("message")) {
                // Starting from a fresh message keeps the comment or translation of the previous
                // one from leaking into this one.
                message = sMessage{context, {}, {}, {}};
            } else if (name == QLatin1String("source")) {
                message.mSource = xml.readElementText().toUtf8();
            } else if (name == QLatin1String("comment")) {
                message.mComment = xml.readElementText().toUtf8();
            } else if (name == QLatin1String("translation")) {
                // Plain text is expected: a child element, such as the plural forms of a numerus
                // message, raises a reader error and makes the whole compilation fail.
                message.mTranslation = xml.readElementText();
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message") && !message.mTranslation.isEmpty()) {
            messages.push_back(message);
        }
    }
    return !xml.hasError();
}
} // namespace

// The error pointer must be valid, as each failure path writes through it; on success it is left
// untouched.
QByteArray CompileTranslationSource(const QString& tsPath, QString* error)
{
    QFile file(tsPath);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(tsPath);
        return {};
    }
    QXmlStreamReader xml(&file);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("TS")) {
        *error = QStringLiteral("%1 is not a translation source").arg(tsPath);
        return {};
    }
    std::vector<sMessage> messages;
    if (!ReadMessages(xml, messages)) {
        *error = QStringLiteral("%1: %2").arg(tsPath, xml.errorString());
        return {};
    }

    QByteArray records;
    std::vector<std::pair<quint32, quint32>> hashes; // (hash, offset of the record)
    for (const sMessage& message : messages) {
        // The offset is taken before the record is appended, so it marks the record's first byte,
        // counted from the start of the messages section. The context is not hashed, so equal
        // texts in different contexts share a hash and are told apart by the context field.
        hashes.emplace_back(MessageHash(message.mSource, message.mComment), quint32(records.size()));
        QByteArray utf16;
        for (QChar c : message.mTranslation) {
            // High byte first: U+00E9 is written as 00 E9.
            utf16.append(char(c.unicode() >> 8));
            utf16.append(char(c.unicode() & 0xff));
        }
        AppendField(records, FIELD_TRANSLATION, utf16);
        AppendField(records, FIELD_SOURCE, message.mSource);
        if (!message.mComment.isEmpty()) {
            AppendField(records, FIELD_COMMENT, message.mComment);
        }
        AppendField(records, FIELD_CONTEXT, message.mContext);
        // The end tag stands alone, without length or bytes.
        records.append(FIELD_END);
    }
    // QTranslator finds a hash by binary search.
    std::stable_sort(hashes.begin(), hashes.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Eight bytes per message, hash then offset, in ascending hash order.
    QByteArray table;
    for (const auto& [hash, offset] : hashes) {
        Append32(table, hash);
        Append32(table, offset);
    }

    // The size is passed explicitly because the signature is not a null-terminated string.
    QByteArray out(reinterpret_cast<const char*>(kSignature), sizeof(kSignature));
    out.append(SECTION_HASHES);
    Append32(out, quint32(table.size()));
    out.append(table);
    out.append(SECTION_MESSAGES);
    Append32(out, quint32(records.size()));
    out.append(records);
    return out;
}
