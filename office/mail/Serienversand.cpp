#include "office/mail/Serienversand.h"

#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "office/mail/Serienfelder.h"
#include "output/Services.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/report/TiffPages.h"
#include "schema/Fields.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace mivo::office::mail {

namespace {

namespace EM = mivo::fields::emails;
QString n(const char* name) { return QString::fromLatin1(name); }

QVariant spalte(const QVariantMap& z, const QString& name) {
    for (auto it = z.begin(); it != z.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

void ordnen(std::vector<Empfaengerfehler>& f) {
    std::stable_sort(f.begin(), f.end(), [](const Empfaengerfehler& a, const Empfaengerfehler& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
}

Empfaengerfehler fehlerZeile(const QVariantMap& z, const QString& adresse, const QString& grund) {
    return {empfaengerName(z), adresse, grund, spalte(z, n(mivo::fields::adresse::adr_nid)).toLongLong()};
}

// The template's page as fax images: A4 at 200 dpi.
bool faxBild(const QString& html, const QString& datei, QString& fehler) {
    const QSize seite(1654, 2339);
    QTextDocument d;
    d.setHtml(anzeigeHtml(html));
    d.setDocumentMargin(120);
    d.setPageSize(QSizeF(seite));
    QFont f = d.defaultFont();
    f.setPixelSize(40);
    d.setDefaultFont(f);
    const int seiten = std::max(1, d.pageCount());
    std::vector<QImage> bilder;
    for (int i = 0; i < seiten; ++i) {
        QImage img(seite, QImage::Format_RGB32);
        img.fill(Qt::white);
        img.setDotsPerMeterX(7874);
        img.setDotsPerMeterY(7874);
        QPainter p(&img);
        p.translate(0, -i * seite.height());
        d.drawContents(&p, QRectF(0, i * seite.height(), seite.width(), seite.height()));
        p.end();
        bilder.push_back(img);
    }
    report::TiffPageStream strom;
    strom.count = int(bilder.size());
    strom.page = [&](int i) { return report::TiffPage{bilder[std::size_t(i)], QSizeF(200, 200)}; };
    strom.encoding = report::TiffEncoding::Fax;
    return report::writeTiffFile(datei, strom, fehler) == report::TiffOutcome::Written;
}

}  // namespace

Laufergebnis faxSenden(const Vorlage& v, const QList<QVariantMap>& zeilen, const QString& ordner) {
    Laufergebnis r;
    if (!output::hasFaxTransport()) {
        r.abbruch = frame::nichtVerfuegbarText("faxTransport", QStringLiteral("Der Faxversand ist nicht verfügbar."));
        return r;
    }
    QDir(ordner).mkpath(QStringLiteral("."));
    const QString datei = QDir(ordner).filePath(QStringLiteral("serienfax.tif"));
    QString fehler;
    bool bildDa = false;
    for (const QVariantMap& z : zeilen) {
        const QString nummer = empfaengerAdresse(z, true).remove(QLatin1Char(' '));
        if (nummer.isEmpty()) {
            ++r.ohneAdresse;
            continue;
        }
        if (!bildDa) {
            if (!faxBild(v.text, datei, fehler)) {
                r.abbruch = fehler;
                return r;
            }
            for (const QString& a : anhangZeilen(v.anhang, spalte(z, QStringLiteral("interne_id"))))
                r.hinweise << QStringLiteral("Datei %1 wird nicht gefaxt").arg(a);
            bildDa = true;
        }
        frame::setStatusText(QStringLiteral("Senden an %1").arg(nummer));
        const bool halten = frame::basemsgbox(QStringLiteral("Möchten Sie die Faxe vor dem Versand in Tobit kontrollieren ?\r"
                                                             "(Faxe bleiben im Wartezustand!)"),
                                              frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Kontrolle")) == frame::ResultYes;
        QString f, auftrag;
        if (output::faxTransport().submitJob(datei, nummer, empfaengerName(z), QStringLiteral("Fax"), halten, auftrag, f))
            r.uebergeben << Laufzeile{spalte(z, QStringLiteral("interne_id")).toLongLong(), QStringLiteral("Fax"), v.text.trimmed(),
                                      v.anhang.trimmed()};
        else
            r.fehler << QStringLiteral("%1: %2").arg(nummer, f);
    }
    frame::setStatusText(QString());
    return r;
}

QString empfaengerName(const QVariantMap& zeile) {
    const QVariant such = spalte(zeile, QStringLiteral("such"));
    if (such.typeId() == QMetaType::QString)
        return such.toString().trimmed();
    return spalte(zeile, n(mivo::fields::adresse::adr_cmatch)).toString().trimmed();
}

std::vector<Empfaengerfehler> mailFehler(const QList<QVariantMap>& zeilen) {
    std::vector<Empfaengerfehler> out;
    for (const QVariantMap& z : zeilen) {
        const QString a = empfaengerAdresse(z);
        if (mailadresseUngueltig(a))
            out.push_back(fehlerZeile(z, a, kMailUngueltig));
    }
    ordnen(out);
    return out;
}

std::vector<Empfaengerfehler> faxFehler(const QList<QVariantMap>& zeilen) {
    std::vector<Empfaengerfehler> out;
    QSet<QString> schon;
    for (const QVariantMap& z : zeilen) {
        if (!empfaengerAdresse(z, true).isEmpty())
            continue;
        const Empfaengerfehler f = fehlerZeile(z, QString(), kKeineFaxnummer);
        const QString schluessel = f.name + u'\x1f' + QString::number(f.adrid);
        if (schon.contains(schluessel))
            continue;
        schon.insert(schluessel);
        out.push_back(f);
    }
    ordnen(out);
    return out;
}

bool sendenPruefen(const QString& betreff, const QString& text, const QStringList& anhangZeilen) {
    if (betreff.trimmed().isEmpty() &&
        frame::basemsgbox(QStringLiteral("Möchten Sie wirklich eMails mit leerem Betreff senden ?"),
                          frame::ButtonsYesNo | frame::IconQuestion) != frame::ResultYes)
        return false;
    if (text.trimmed().isEmpty() &&
        frame::basemsgbox(QStringLiteral("Möchten Sie wirklich eMails mit leerem Text senden ?"),
                          frame::ButtonsYesNo | frame::IconQuestion) != frame::ResultYes)
        return false;
    for (const QString& roh : anhangZeilen) {
        const QString z = roh.trimmed();
        if (z.isEmpty() || z.contains(kAdressnr, Qt::CaseInsensitive))
            continue;
        if (!QFileInfo(z).isFile()) {
            frame::basemsgbox(QStringLiteral("Datei %1 nicht gefunden").arg(z), frame::IconStop);
            return false;
        }
    }
    return true;
}

QList<Vorlage> vorlagenLaden(db::Database& db, qint64 nurId) {
    QString sql = db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE ", EM::ema_nid, EM::ema_betreff, EM::ema_text, EM::ema_anhang,
                              EM::ema_cabs, EM::kTable) +
                  db::liveRows(db);
    QVariantList p;
    if (nurId > 0) {
        sql += db::sqlText(u" AND {} = ?", EM::ema_nid);
        p << nurId;
    }
    sql += db::sqlText(u" ORDER BY {}", EM::ema_nid);
    QList<Vorlage> out;
    QSqlQuery q = db.exec(sql, p);
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toString().trimmed(), q.value(2).toString(), q.value(3).toString(),
                    q.value(4).toString().trimmed()});
    return out;
}

qint64 vorlageSpeichern(db::DataSession& session, const Vorlage& v) {
    const QVariantMap werte{{n(EM::ema_betreff), v.betreff.trimmed().left(200)},
                            {n(EM::ema_text), v.text},
                            {n(EM::ema_anhang), v.anhang},
                            {n(EM::ema_cabs), v.absender.trimmed().left(50)}};
    if (v.id > 0) {
        session.updateWhere(n(EM::kTable), werte, db::sqlText(u"{} = ?", EM::ema_nid), {v.id});
        return v.id;
    }
    return session.insertRow(n(EM::kTable), werte);
}

void vorlageLoeschen(db::DataSession& session, qint64 id) {
    session.deleteWhere(n(EM::kTable), db::sqlText(u"{} = ?", EM::ema_nid), {id});
}

QString anzeigeHtml(const QString& text) {
    if (istHtml(text))
        return text;
    static const QRegularExpression umbruch(QStringLiteral("\r\n|\r|\n"));
    return QStringLiteral("<font face=\"Courier New\">") + text.toHtmlEscaped().replace(umbruch, QStringLiteral("<BR>")) +
           QStringLiteral("</font>");
}

QList<QVariantMap> faxEmpfaenger(const QList<QVariantMap>& zeilen) {
    QList<QVariantMap> out;
    for (QVariantMap z : zeilen) {
        z.insert(QStringLiteral("email"), empfaengerAdresse(z, true).remove(QLatin1Char(' ')));
        out << z;
    }
    return out;
}

}  // namespace mivo::office::mail
