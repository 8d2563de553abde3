#pragma once

#include <QByteArray>
#include <QString>

// Compiles a Qt translation source (".ts", XML) into the binary form QTranslator loads, for tests that prove
// texts are looked up in their translation contexts when Qt's own translation tools are not installed.
// Writes the messages (context, source, comment and one translation each; messages with an empty translation are
// left out, so the source text shows) and the hash table QTranslator searches. Returns an empty array and sets
// error when the file cannot be read or is not a translation source.
QByteArray CompileTranslationSource(const QString& tsPath, QString* error);
