#include "office/mail/Serienfelder.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace mivo::office::mail {

namespace AD = mivo::fields::adresse;

namespace {

const QString kAdresse = QStringLiteral("adr_");
const QString kId = QStringLiteral("interne_id");

bool nutzbar(const QString& feld) {
    return !feld.startsWith(QStringLiteral("intern"), Qt::CaseInsensitive) && feld.compare(QStringLiteral("auswahl"), Qt::CaseInsensitive) != 0;
}

QString entitaetenAufloesen(QString s) {
    s.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    s.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return s;
}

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

void adressfelderErgaenzen(db::DataSession& session, QList<QVariantMap>& empfaenger) {
    db::Database& db = session.database();
    const QString sql = db::sqlText(u"SELECT * FROM {} WHERE {} = ?", AD::kTable, AD::adr_nid);
    QHash<qint64, QVariantMap> gelesen;
    for (QVariantMap& zeile : empfaenger) {
        const qint64 id = zeile.value(kId).toLongLong();
        if (id <= 0)
            continue;
        if (!gelesen.contains(id)) {
            QVariantMap felder;
            QSqlQuery q = db.exec(sql, {id});
            if (q.next()) {
                const QSqlRecord r = q.record();
                for (int i = 0; i < r.count(); ++i)
                    if (r.fieldName(i).startsWith(kAdresse, Qt::CaseInsensitive))
                        felder.insert(r.fieldName(i).toLower(), q.value(i));
            }
            gelesen.insert(id, felder);
        }
        const QVariantMap& felder = gelesen[id];
        for (auto it = felder.begin(); it != felder.end(); ++it)
            if (!zeile.contains(it.key()))
                zeile.insert(it.key(), it.value());
    }
}

QList<Serienfeld> serienfelder(db::DataSession& session, const QList<QVariantMap>& empfaenger) {
    QStringList namen;
    for (const QVariantMap& zeile : empfaenger)
        for (auto it = zeile.begin(); it != zeile.end(); ++it)
            if (nutzbar(it.key()) && !namen.contains(it.key()))
                namen << it.key();
    QList<Serienfeld> out;
    // The recipients' own columns first, then the address's fields in the schema's order.
    for (const QString& name : namen)
        if (!name.startsWith(kAdresse, Qt::CaseInsensitive))
            out.append({name.left(1).toUpper() + name.mid(1).toLower(), name});
    const db::TableMeta& adresse = session.tableMeta(QString::fromLatin1(AD::kTable));
    for (const db::FieldMeta& f : adresse.fields) {
        if (!namen.contains(f.name, Qt::CaseInsensitive))
            continue;
        const QString anzeige = f.caption.trimmed().isEmpty() ? f.name.left(1).toUpper() + f.name.mid(1).toLower() : f.caption.trimmed();
        out.append({anzeige, f.name});
    }
    return out;
}

bool mailadresseUngueltig(const QString& adresse) {
    return adresse.count(QLatin1Char('@')) != 1 || !adresse.contains(QLatin1Char('.'));
}

QString htmlKoerper(const QString& html) {
    static const QRegularExpression koerper(QStringLiteral("<body[^>]*>(.*)</body\\s*>"),
                                            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = koerper.match(html);
    return m.hasMatch() ? m.captured(1) : html;
}

Feldpruefung felderPruefen(const QString& html, const QList<Serienfeld>& felder) {
    Feldpruefung r;
    const QString text = htmlKoerper(html);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QHash<QString, int> notiert;
    qsizetype pos = 0;
    while (true) {
        const qsizetype auf = text.indexOf(QLatin1Char('{'), pos);
        const qsizetype zu = auf < 0 ? -1 : text.indexOf(QLatin1Char('}'), auf + 1);
        if (auf < 0 || zu < 0)
            return r;
        QString name = text.mid(auf + 1, zu - auf - 1);
        if (name.isEmpty())
            return r;
        const bool formatiert = name.contains(QLatin1Char('<')) || name.contains(QLatin1Char('>'));
        if (formatiert)
            name.remove(tag);
        name = entitaetenAufloesen(name);
        bool bekannt = false;
        for (const Serienfeld& f : felder)
            bekannt = bekannt || f.anzeige.trimmed() == name;
        if (!bekannt) {
            r.ok = false;
            r.meldung = QStringLiteral("Das Feld \"%1\" konnte nicht gefunden werden!\nBitte beachten Sie, dass geschweifte Klammern zur Erkennung von "
                                       "Feldern verwendet werden!")
                            .arg(name);
            return r;
        }
        const int k = ++notiert[name];
        if (formatiert) {
            r.ok = false;
            r.formatiert = name;
            r.vorkommen = k;
            return r;
        }
        pos = zu + 1;
    }
}

QString formatierungEntferntMeldung(const QString& feld) {
    return QStringLiteral("Formatierungen vom Feld: \"%1\" wurden entfernt!\nBitte beachten Sie das nur ganze Felder formatiert werden dürfen! "
                          "(Einschließlich der geschweiften Klammern)")
        .arg(feld);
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
