#include "office/mail/Email1Vorlage.h"

#include "frame/core/AppContext.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QDir>
#include <QSqlQuery>
#include <optional>

namespace mivo::office::mail {

namespace {

namespace T = mivo::fields::texte;
namespace A = mivo::fields::auftrag;
namespace B = mivo::fields::bestell;
namespace S = mivo::fields::anschrift;
namespace R = mivo::fields::adresse;
namespace P = mivo::fields::person;

QString platz(const QString& name) { return QStringLiteral("&lt;&lt;") + name + QStringLiteral("&gt;&gt;"); }

QString erster(db::Database& d, const QString& sql, const QVariantList& werte) {
    QSqlQuery q = d.exec(sql, werte);
    return q.next() ? q.value(0).toString() : QString();
}

// The cover-text flag of a type code; nullptr: any text of kind 90 serves.
const char* deckblattFlag(int nstatus) {
    switch (nstatus) {
    case 10: return T::txt_lang;
    case 11: return T::txt_lauf;
    case 12: return T::txt_lbes;
    case 13: return T::txt_lreg;
    case 14: return T::txt_llie;
    case 51: return T::txt_lgut;
    case 19: return T::txt_lpa;
    case 1214: return T::txt_lbsl;
    default: return nullptr;
    }
}

std::optional<QString> deckblatt(db::Database& d, const Vorlagenbezug& b) {
    const QString aktiv = QStringLiteral(" AND \"row_deleted\" = ") + d.falseLiteral();
    QString sql = db::sqlText(u"SELECT {} FROM {} WHERE {} = 90", T::txt_mtxt, T::kTable, T::txt_ntyp) + aktiv;
    if (const char* flag = deckblattFlag(b.nstatus))
        sql += db::sqlText(u" AND {} = ", flag) + d.trueLiteral();
    const QString ordnung = db::sqlText(u" ORDER BY {}", T::txt_nid);
    QSqlQuery eigene = d.exec(sql + db::sqlText(u" AND {} = ?", T::txt_nperid) + ordnung, {b.user});
    if (eigene.next())
        return eigene.value(0).toString();
    QSqlQuery alle = d.exec(sql + ordnung);
    if (alle.next())
        return alle.value(0).toString();
    return std::nullopt;
}

QString briefanrede(db::Database& d, qint64 adresse) {
    return erster(d,
                  db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = ", S::ans_cbranrede, S::kTable, S::ans_nadrid) +
                      d.falseLiteral() + db::sqlText(u" ORDER BY {}", S::ans_nid),
                  {adresse})
        .trimmed();
}

struct Beleg {
    bool gefunden = false;
    qint64 ansprechId = 0;
    QString ansprech, gruss;
};

Beleg belegLesen(db::Database& d, const Vorlagenbezug& b) {
    const bool einkauf = b.nstatus == 12 || b.nstatus == 19 || b.nstatus == 1214;
    const QString sql = einkauf ? db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = ", B::bes_nadrid3,
                                              B::bes_cansprech, B::bes_mgrusst, B::kTable, B::bes_nid)
                                : db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = ", A::auf_nadrid3,
                                              A::auf_cansprech, A::auf_mgrusst, A::kTable, A::auf_nid);
    QSqlQuery q = d.exec(sql + d.falseLiteral(), {b.nid});
    Beleg r;
    if (!q.next())
        return r;
    r.gefunden = true;
    r.ansprechId = q.value(0).toLongLong();
    r.ansprech = q.value(1).toString().trimmed();
    r.gruss = q.value(2).toString().trimmed();
    return r;
}

QString anrede(db::Database& d, const Vorlagenbezug& b, const Beleg& beleg) {
    if (b.nid == 0)
        return b.nadrid != 0 ? briefanrede(d, b.nadrid) : QStringLiteral("Sehr geehrte Damen und Herren,");
    if (!beleg.gefunden)
        return {};
    if (beleg.ansprechId != 0)
        if (const QString a = briefanrede(d, beleg.ansprechId); !a.isEmpty())
            return a;
    if (beleg.ansprech.isEmpty())
        return QStringLiteral("Sehr geehrte Damen und Herren,");
    // Only the capitalised word counts, as users write it in the contact field.
    return (beleg.ansprech.startsWith(QLatin1String("Herr")) ? QStringLiteral("Sehr geehrter ") : QStringLiteral("Sehr geehrte ")) +
           beleg.ansprech + QLatin1Char(',');
}

}  // namespace

QString mailvorlageDatei() {
    return QDir(frame::appContext().paths.cdefpath).filePath(QStringLiteral("Emailvorlage/vorlage.htm"));
}

QString tobitersetzen(db::Database& d, const QString& vorlage, const Vorlagenbezug& b) {
    QString text = vorlage;
    auto ersetzen = [&text](const QString& name, const QString& wert) { text.replace(platz(name), wert.toHtmlEscaped()); };

    // 1 Cover lines; numbers beyond the text's lines stay visible.
    if (const auto deck = deckblatt(d, b)) {
        const QStringList zeilen = deck->split(QLatin1Char('\n'));
        for (int k = 0; k < zeilen.size(); ++k) {
            QString z = zeilen[k];
            z.remove(QLatin1Char('\r'));
            text.replace(platz(QStringLiteral("anschreiben%1").arg(k + 1)), QStringLiteral("<br/>") + z.toHtmlEscaped() + QStringLiteral("</br>"));
        }
    }

    // 2 Salutation, 5 closing text.
    const Beleg beleg = b.nid != 0 ? belegLesen(d, b) : Beleg{};
    ersetzen(QStringLiteral("anrede"), anrede(d, b, beleg));

    // 3 Own firm.
    ersetzen(QStringLiteral("firma"),
             erster(d, db::sqlText(u"SELECT {} FROM {} WHERE {} = ", R::adr_cmatch, R::kTable, R::adr_leigen) + d.trueLiteral() +
                           QStringLiteral(" AND \"row_deleted\" = ") + d.falseLiteral() + db::sqlText(u" ORDER BY {}", R::adr_nid),
                       {})
                 .trimmed());

    // 4 Sender: the address linked to the user.
    const char* const absender[] = {R::adr_ctel1, R::adr_cmail, R::adr_cposition, R::adr_cfirma, R::adr_cvname, R::adr_cname, R::adr_cfax};
    QSqlQuery q = d.exec(db::sqlText(u"SELECT a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{} FROM {} p JOIN {} a ON a.{} = p.{} WHERE p.{} = ?",
                                     R::adr_ctel1, R::adr_cmail, R::adr_cposition, R::adr_cfirma, R::adr_cvname, R::adr_cname,
                                     R::adr_cfax, P::kTable, R::kTable, R::adr_nid, P::per_nadrid, P::per_nid) +
                             QStringLiteral(" AND a.\"row_deleted\" = ") + d.falseLiteral(),
                         {b.user});
    const bool hatAbsender = q.next();
    for (int i = 0; i < 7; ++i)
        ersetzen(QString::fromLatin1(absender[i]), hatAbsender ? q.value(i).toString().trimmed() : QString());

    ersetzen(QStringLiteral("gruss"), beleg.gruss);
    return text;
}

}  // namespace mivo::office::mail
