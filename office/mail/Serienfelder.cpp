#include "office/mail/Serienfelder.h"

#include "frame/core/AppContext.h"
#include "platform/db/Database.h"
#include "platform/db/TableMeta.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

namespace mivo::office::mail {

namespace {

QString wortform(const QString& name) { return name.isEmpty() ? name : name.left(1).toUpper() + name.mid(1).toLower(); }

QString ohneEndblanks(const QString& t) {
    qsizetype n = t.size();
    while (n > 0 && t.at(n - 1).isSpace() && t.at(n - 1) != QLatin1Char('\n') && t.at(n - 1) != QLatin1Char('\r'))
        --n;
    return t.left(n);
}

QString alsHtml(const QString& wert) {
    static const QRegularExpression umbruch(QStringLiteral("\r\n|\r|\n"));
    return wert.toHtmlEscaped().replace(umbruch, QStringLiteral("<br>"));
}

QString alsText(const QString& wert) {
    static const QRegularExpression umbruch(QStringLiteral("\r\n|\r|\n"));
    return QString(wert).replace(umbruch, QStringLiteral("\r\n"));
}

}  // namespace

QList<Serienfeld> serienfelder(const QStringList& spalten, const std::function<QString(const QString&)>& beschriftung) {
    QList<Serienfeld> out;
    for (const QString& spalte : spalten) {
        const QString klein = spalte.toLower();
        if (klein.startsWith(QLatin1String("intern")) || klein == u"auswahl")
            continue;
        const QString anzeige = klein.startsWith(QLatin1String("adr_")) ? (beschriftung ? beschriftung(klein) : QString()) : wortform(spalte);
        if (anzeige.trimmed().isEmpty())
            continue;
        out.append({anzeige.trimmed(), spalte});
    }
    return out;
}

std::function<QString(const QString&)> adressBeschriftungen() {
    const db::Database* db = frame::appContext().tenant.database;
    const db::TableMeta* t = db && db->catalog() ? db->catalog()->table(QStringLiteral("adresse")) : nullptr;
    if (!t)
        return {};
    QHash<QString, QString> captions;
    for (const db::FieldMeta& f : t->fields)
        captions.insert(f.name.toLower(), f.caption);
    return [captions](const QString& feld) { return captions.value(feld.toLower()); };
}

QString serienwert(const QVariant& wert) {
    if (!wert.isValid() || wert.isNull())
        return {};
    switch (wert.typeId()) {
    case QMetaType::QDate:
        return wert.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime:
        return wert.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    case QMetaType::Double:
    case QMetaType::Float:
        return QLocale().toString(wert.toDouble(), 'f', 2).remove(QLocale().groupSeparator());
    case QMetaType::Bool:
        return wert.toBool() ? QStringLiteral("Ja") : QStringLiteral("Nein");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return QString::number(wert.toLongLong());
    default:
        return ohneEndblanks(wert.toString());
    }
}

QString mischen(const QString& vorlage, const QList<Serienfeld>& felder, const QVariantMap& zeile, bool html) {
    // One pass over the template: a value that itself holds braces is never filled again.
    QString out;
    out.reserve(vorlage.size() + vorlage.size() / 4);
    qsizetype pos = 0;
    while (pos < vorlage.size()) {
        const qsizetype auf = vorlage.indexOf(QLatin1Char('{'), pos);
        if (auf < 0)
            break;
        const qsizetype zu = vorlage.indexOf(QLatin1Char('}'), auf + 1);
        if (zu < 0)
            break;
        const QStringView name = QStringView(vorlage).mid(auf + 1, zu - auf - 1);
        const Serienfeld* feld = nullptr;
        for (const Serienfeld& f : felder)
            if (QStringView(f.anzeige).compare(name, Qt::CaseInsensitive) == 0) {
                feld = &f;
                break;
            }
        // "{x{Name}": the placeholder starts at the last brace before its end.
        const qsizetype inneres = vorlage.lastIndexOf(QLatin1Char('{'), zu);
        if (!feld && inneres > auf) {
            out += QStringView(vorlage).mid(pos, inneres - pos);
            pos = inneres;
            continue;
        }
        out += QStringView(vorlage).mid(pos, auf - pos);
        if (feld) {
            const QString wert = serienwert(zeile.value(feld->feld));
            out += html ? alsHtml(wert) : alsText(wert);
        } else {
            out += QStringView(vorlage).mid(auf, zu - auf + 1);
        }
        pos = zu + 1;
    }
    out += QStringView(vorlage).mid(pos);
    return out;
}

QStringList anhangZeilen(const QStringList& zeilen, const QVariant& adressnr) {
    // An id read as a number of the engine may come as a fraction type; it is written whole.
    bool zahl = false;
    const qint64 ganz = adressnr.toLongLong(&zahl);
    const QString nr = (zahl ? QString::number(ganz) : serienwert(adressnr)).remove(QLatin1Char(' '));
    QStringList out;
    for (const QString& z : zeilen) {
        const QString zeile = QString(z).replace(kAdressnr, nr, Qt::CaseInsensitive).trimmed();
        if (!zeile.isEmpty())
            out << zeile;
    }
    return out;
}

QStringList anhangZeilen(const QString& anhang, const QVariant& adressnr) {
    static const QRegularExpression zeilen(QStringLiteral("\r\n|\r|\n"));
    return anhangZeilen(anhang.split(zeilen), adressnr);
}

}  // namespace mivo::office::mail
