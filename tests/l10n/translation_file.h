#pragma once

// Reads the Qt Linguist files the interface texts are compiled from, for the tests that compare
// them. The English file is the reference: the code's ids are checked against it by
// `scripts/check-style --texts` (lupdate), and every other language is checked against it here.
// A test that includes this defines QUORVI_TRANSLATIONS_DIR.

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace quorvi::test {

struct TranslationMessage
{
    QString id;
    QString source;
    bool plural = false;
    bool unfinished = false; // a `type` on the translation (unfinished, vanished, obsolete)
    QStringList texts; // the translation, or each plural form
};

struct TranslationFile
{
    QString language;
    QList<TranslationMessage> messages;
    QString error; // empty when the file was read

    QStringList ids() const
    {
        QStringList out;
        for (const TranslationMessage &message : messages) {
            out.append(message.id);
        }
        return out;
    }
};

inline QString translationFilePath(const QString &code)
{
    return QStringLiteral(QUORVI_TRANSLATIONS_DIR "/quorvi_%1.ts").arg(code);
}

inline TranslationFile readTranslationFile(const QString &code)
{
    TranslationFile result;
    QFile file(translationFilePath(code));
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.fileName() + QStringLiteral(": ") + file.errorString();
        return result;
    }
    QXmlStreamReader xml(&file);
    TranslationMessage *message = nullptr;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            continue;
        }
        const auto name = xml.name();
        if (name == u"TS") {
            result.language = xml.attributes().value(QStringLiteral("language")).toString();
        } else if (name == u"message") {
            message = &result.messages.emplaceBack();
            message->id = xml.attributes().value(QStringLiteral("id")).toString();
            message->plural = xml.attributes().value(QStringLiteral("numerus")) == u"yes";
        } else if (message && name == u"source") {
            message->source = xml.readElementText();
        } else if (message && name == u"translation") {
            message->unfinished = !xml.attributes().value(QStringLiteral("type")).isEmpty();
            if (!message->plural) {
                message->texts.append(xml.readElementText());
            }
        } else if (message && name == u"numerusform") {
            message->texts.append(xml.readElementText());
        }
    }
    if (xml.hasError()) {
        result.error = file.fileName() + QStringLiteral(": ") + xml.errorString();
    }
    return result;
}

} // namespace quorvi::test
