// The sales document lists over `auftrag`: the common steps, then each kind's block.
#include "platform/db/Database.h"
#include "schema/Registry.h"
#include "ui/main/lists/ListCases.h"
#include "ui/main/lists/TypeCodes.h"

#include <QSqlQuery>
#include <algorithm>
#include <initializer_list>

namespace mivo::lists {

namespace {

const QString A = QStringLiteral("auftrag");
const QString AD = QStringLiteral("adresse");
const QString Z = QStringLiteral("auftragzusatz");
const QString P = QStringLiteral("auftragdetail");

class Sales {
public:
    Sales(ListQuery& q, const ListRequest& r, CaseState& s) : q_(q), r_(r), s_(s), type_(r.typeCode) {}

    void run() {
        commonJoins();
        if (r_.on(QStringLiteral("WiedervorlagenInHauptansicht")) && isOneOf(type_, {10, 11}))
            followUps();
        readFreeFields();
        conditions();
        switch (type_) {
        case 9: inquiries(); break;
        case 10: offers(); break;
        case 11: r_.view2 == 2 ? orderPositions() : orders(); break;
        case 2011: r_.view2 == 2 ? productionPositions() : productionOrders(); break;
        case 666: burnOrders(); break;
        case 1111: cases(); break;
        case 14: deliveryNotes(); break;
        case 1414: packingSlips(); break;
        case 114: coatingNotes(); break;
        case 13: case 9013: case 51: invoices(); break;
        case 53: templates(); break;
        case 777: case 778: case 779: case -777: projects(); break;
        case -9011: complaints(); break;
        default: common(); break;
        }
    }

private:
    // --- column helpers ---------------------------------------------------------------------
    void a(const QString& field, const QString& name = {}) { q_.field(A, field, name); }
    void ad(const QString& field, const QString& name = {}) { q_.field(AD, field, name); }
    void z(const QString& field, const QString& name = {}) { zusatz(); q_.field(Z, field, name); }
    void p(const QString& field, const QString& name = {}) { q_.field(P, field, name); }
    void user(const QString& alias, const QString& name) { q_.field(alias, QStringLiteral("per_cname"), name); }
    void logical(const QString& name, const QString& expr) { q_.column(name, sql(expr), ColumnKind::Logical); }
    void anyOf(const QString& name, std::initializer_list<QString> refs) {
        QStringList parts(refs.begin(), refs.end());
        logical(name, u'(' + parts.join(QStringLiteral(" OR ")) + u')');
    }
    QString ra(const QString& f) const { return q_.ref(A, f); }
    QString rp(const QString& f) const { return q_.ref(P, f); }
    void notEmpty(const QString& name, const QString& ref) { logical(name, q_.notEmptyText(ref)); }
    void constFalse(const QString& name) { logical(name, q_.boolLiteral(false)); }
    void jaNein(const QString& field) {
        Sql e = sql(QStringLiteral("CASE WHEN %1 THEN ").arg(q_.isTrue(ra(field)).text));
        append(e, textValue(q_, QStringLiteral("Ja  ")));
        e.text += QStringLiteral(" ELSE ");
        append(e, textValue(q_, QStringLiteral("Nein")));
        e.text += QStringLiteral(" END");
        q_.column(field, e, ColumnKind::Text);
    }
    bool newCaptions() const { return r_.on(QStringLiteral("Neue Bezeichnungen für Wert")); }
    bool price() const { return r_.priceVisible; }
    // A value column under its new caption when "Neue Bezeichnungen für Wert" is on.
    void value(const QString& field, const QString& newCaption) {
        if (price())
            a(field, newCaptions() ? newCaption : QString());
    }

    void colour() {
        if (r_.setting(QStringLiteral("auftragsfarben")) == QStringLiteral("0"))
            q_.column(QStringLiteral("f"), textValue(q_, QStringLiteral("_")), ColumnKind::Text);
    }
    void site() {
        if (r_.setting(QStringLiteral("Bauvorhaben")) != QStringLiteral("0"))
            return;
        QString caption = schema::Registry::instance().caption(A, QStringLiteral("auf_cbv"));
        if (caption.isEmpty())
            caption = QStringLiteral("Bauvorhaben");
        q_.column(caption, sql(q_.firstLine(ra(QStringLiteral("auf_cbv")))), ColumnKind::Text);
    }
    void markers() {
        for (int n = 1; n <= 6; ++n)
            if (r_.setting(QStringLiteral("x%1_%2_sichtbar").arg(n).arg(type_), QString()) == QStringLiteral("T"))
                a(QStringLiteral("auf_lf%1").arg(n), QStringLiteral("x%1").arg(n));
    }
    void freeFields() {
        for (const auto& [field, label] : freeFields_)
            z(field, label);
    }
    void attachment() { notEmpty(QStringLiteral("p5"), ra(QStringLiteral("auf_manhang"))); }
    void din() {
        if (r_.on(QStringLiteral("toblin_din"))) {
            zusatz();
            notEmpty(QStringLiteral("p18"), q_.ref(Z, QStringLiteral("afz_cdin")));
        }
    }
    void links(bool adrid2 = true) {
        a(QStringLiteral("auf_nid"), QStringLiteral("interne_aufid"));
        a(QStringLiteral("auf_nadrid"), QStringLiteral("interne_adrid"));
        a(QStringLiteral("auf_nbearb"), QStringLiteral("intern_nuser"));
        if (adrid2)
            a(QStringLiteral("auf_nadrid3"), QStringLiteral("interne_adrid2"));
    }
    void followUpColumn() {
        if (q_.hasAlias(QStringLiteral("curwiedervorlage")))
            q_.column(QStringLiteral("Wiedervorlage"), sql(QStringLiteral("\"curwiedervorlage\".\"wvl\"")), ColumnKind::DateTime);
    }

    // --- joins and conditions --------------------------------------------------------------
    void commonJoins() {
        q_.join(false, AD, AD, sql(q_.ref(A, QStringLiteral("auf_nadrid")) + QStringLiteral(" = \"adresse\".\"adr_nid\"")));
        userJoin(QStringLiteral("curuser"), QStringLiteral("auf_nbearb"));
        userJoin(QStringLiteral("curuser2"), QStringLiteral("auf_nerstuser"));
        userJoin(QStringLiteral("curuser3"), QStringLiteral("auf_nuser"));
        userJoin(QStringLiteral("curUser5"), QStringLiteral("auf_nbearb2"));
        q_.join(false, QStringLiteral("auftragsarten"), {},
                sql(ra(QStringLiteral("auf_naauid")) + QStringLiteral(" = \"auftragsarten\".\"aau_nid\"")));
    }
    void userJoin(const QString& alias, const QString& field) {
        q_.join(false, QStringLiteral("person"), alias,
                sql(ra(field) + QStringLiteral(" = ") + db::Database::quote(alias) + QStringLiteral(".\"per_nid\"")));
    }
    void zusatz() {
        if (!q_.hasAlias(Z))
            q_.join(false, Z, Z, sql(ra(QStringLiteral("auf_nid")) + QStringLiteral(" = \"auftragzusatz\".\"afz_naufid\"")));
    }
    void followUps() {
        // The earliest coming follow-up (task kind 101) of each document.
        q_.with(QStringLiteral("curwiedervorlage"),
                sql(QStringLiteral("SELECT \"auf_naufid\" AS \"wvl_naufid\", MIN(\"auf_tnotify\") AS \"wvl\" FROM \"aufgaben\" "
                                   "WHERE \"auf_ntyp\" = 101 AND \"auf_tnotify\" > ? AND \"auf_naufid\" > 0 AND \"row_deleted\" = %1 "
                                   "GROUP BY \"auf_naufid\"")
                        .arg(q_.boolLiteral(false)),
                    {QDateTime::currentDateTime()}));
        q_.joinLookup(false, QStringLiteral("curwiedervorlage"),
                      sql(QStringLiteral("\"curwiedervorlage\".\"wvl_naufid\" = ") + ra(QStringLiteral("auf_nid"))));
    }
    void readFreeFields() {
        if (!(r_.box[5] && isOneOf(std::abs(type_), {9, 10, 11, 14, 1111})) || !r_.db)
            return;
        const db::TableMeta* t = schema::Registry::instance().table(Z);
        QStringList fields;
        for (const db::FieldMeta& f : t->fields)
            if (f.name.startsWith(QStringLiteral("afz_cfeld")))
                fields << f.name;
        QStringList quoted;
        for (const QString& f : fields)
            quoted << db::Database::quote(f);
        QSqlQuery row = r_.db->exec(QStringLiteral("SELECT %1 FROM \"auftragzusatz\" WHERE \"afz_naufid\" = -1 AND \"row_deleted\" = ?")
                                        .arg(quoted.join(QStringLiteral(", "))),
                                    {false});
        if (!row.next())
            return;
        for (int i = 0; i < fields.size(); ++i) {
            const QString label = sanitizedLabel(row.value(i).toString(), {}, false);
            if (!label.isEmpty())
                freeFields_.emplace_back(fields[i], label);
        }
    }
    void conditions() {
        // Invoices with their credit notes (option box 5) replace the node's condition.
        if (r_.box[5] && (type_ == 13 || type_ == 9013)) {
            s_.replacesBaseFilter = true;
            Sql c = sql(QStringLiteral("%1 IN (13, 51) AND ").arg(ra(QStringLiteral("auf_nstatus"))));
            append(c, type_ == 13 ? q_.isFalse(ra(QStringLiteral("auf_laül"))) : q_.isTrue(ra(QStringLiteral("auf_laül"))));
            q_.where(c);
        }
        if (r_.on(QStringLiteral("jahre")) && !r_.box[1] && isOneOf(type_, {9, 10, 11, 13, 14, 114, 51, 1111, 2011})) {
            const int year = r_.date.year();
            s_.yearText = QString::number(year);
            q_.where(sql(QStringLiteral("%1 >= ? AND %1 < ?").arg(ra(QStringLiteral("auf_deing"))),
                         {QDate(year, 1, 1), QDate(year + 1, 1, 1)}));
        }
        if (r_.pickerSubtype < 0 && !r_.box[3])
            q_.where(sql(ra(QStringLiteral("auf_nadrid")) + QStringLiteral(" = ?"), {std::abs(r_.pickerSubtype)}));
        if (r_.box[4] && isOneOf(type_, {9, 10, 11, 13, 14, 51, 1111, 2011}))
            q_.where(sql(ra(QStringLiteral("auf_nbearb")) + QStringLiteral(" = ?"), {r_.userId}));
    }

    // --- the kinds -----------------------------------------------------------------------------
    void common() {
        colour();
        attachment();
        a(QStringLiteral("auf_cfaufnr"), QStringLiteral("Nr"));
        ad(QStringLiteral("adr_cmatch"), QStringLiteral("Kunde"));
        a(QStringLiteral("auf_cbetreff"));
        a(QStringLiteral("auf_ckonr"));
        a(QStringLiteral("auf_deing"), QStringLiteral("Datum"));
        user(QStringLiteral("curuser"), QStringLiteral("Bearbeiter"));
        user(QStringLiteral("curUser5"), QStringLiteral("Bearbeiter2"));
        if (price()) {
            a(QStringLiteral("auf_nwertv"));
            a(QStringLiteral("auf_nkalk"), QStringLiteral("DB_in_Prozent"));
            a(QStringLiteral("auf_nkalk2"), QStringLiteral("Deckungsbeitrag"));
        }
        user(QStringLiteral("curuser2"), QStringLiteral("Erfasser"));
        site();
        anyOf(QStringLiteral("intern_erledigt"), {ra(QStringLiteral("auf_lber")), ra(QStringLiteral("auf_lstorno"))});
        links();
        a(QStringLiteral("auf_ncolor"), QStringLiteral("intern_color"));
        a(QStringLiteral("auf_cvorgang"), QStringLiteral("vorgang"));
        a(QStringLiteral("auf_cansprech"));
        a(QStringLiteral("auf_cansprech2"));
    }

    void inquiries() {
        colour();
        attachment();
        a(QStringLiteral("auf_lpruefk"), QStringLiteral("p1"));
        a(QStringLiteral("auf_lprueft"), QStringLiteral("p2"));
        markers();
        a(QStringLiteral("auf_dadatum"), QStringLiteral("Abgabe"));
        if (r_.on(QStringLiteral("ueberarbprio"))) {
            zusatz();
            q_.join(false, QStringLiteral("prioritäten"), {},
                    sql(q_.ref(Z, QStringLiteral("afz_npriid")) + QStringLiteral(" = \"prioritäten\".\"pri_nid\"")));
            q_.field(QStringLiteral("prioritäten"), QStringLiteral("pri_ctext"), QStringLiteral("Priorität"));
        } else {
            a(QStringLiteral("auf_nprio"));
        }
        a(QStringLiteral("auf_cfaufnr"), QStringLiteral("Nr"));
        ad(QStringLiteral("adr_cmatch"), QStringLiteral("Kunde"));
        a(QStringLiteral("auf_cbetreff"));
        a(QStringLiteral("auf_ckonr"));
        value(QStringLiteral("auf_nwertv"), QStringLiteral("Nettowert"));
        a(QStringLiteral("auf_deing"), QStringLiteral("Datum"));
        a(QStringLiteral("auf_dldate"));
        a(QStringLiteral("auf_ckostenstelle"));
        ad(QStringLiteral("adr_cland"));
        din();
        user(QStringLiteral("curuser"), QStringLiteral("Bearbeiter"));
        user(QStringLiteral("curUser5"), QStringLiteral("Bearbeiter2"));
        a(QStringLiteral("auf_cbem"), QStringLiteral("bemerkung"));
        a(QStringLiteral("auf_mbem"), QStringLiteral("intern_mbem"));
        q_.field(QStringLiteral("auftragsarten"), QStringLiteral("aau_ctext"));
        a(QStringLiteral("auf_cliefer"));
        site();
        anyOf(QStringLiteral("intern_erledigt"), {ra(QStringLiteral("auf_lber")), ra(QStringLiteral("auf_lstorno"))});
        links();
        a(QStringLiteral("auf_ncolor"), QStringLiteral("intern_color"));
        a(QStringLiteral("auf_cvorgang"), QStringLiteral("vorgang"));
        freeFields();
    }

    void offers() {
        zusatz();
        colour();
        attachment();
        a(QStringLiteral("auf_lan"), QStringLiteral("p8"));
        a(QStringLiteral("auf_lfrei"), QStringLiteral("p1"));
        a(QStringLiteral("auf_lnachfass"), QStringLiteral("p2"));
        a(QStringLiteral("auf_lbestellt"), QStringLiteral("p4"));
        a(QStringLiteral("auf_lkomplett"), QStringLiteral("p6"));
        markers();
        din();
        a(QStringLiteral("auf_cfaufnr"), QStringLiteral("Nr"));
        a(QStringLiteral("auf_dadatum"), QStringLiteral("Abgabefrist"));
        a(QStringLiteral("auf_nrev"), QStringLiteral("Revision"));
        ad(QStringLiteral("adr_cmatch"), QStringLiteral("Kunde"));
        a(QStringLiteral("auf_cbetreff"));
        a(QStringLiteral("auf_ckostenstelle"));
        a(QStringLiteral("auf_ckonr"));
        value(QStringLiteral("auf_nwertv"), QStringLiteral("Nettowert"));
        a(QStringLiteral("auf_deing"), QStringLiteral("Datum"));
        a(QStringLiteral("auf_dsdatum"));
        a(QStringLiteral("auf_dldate"));
        a(QStringLiteral("auf_dadatum2"));
        user(QStringLiteral("curuser"), QStringLiteral("Bearbeiter"));
        user(QStringLiteral("curUser5"), QStringLiteral("Bearbeiter2"));
        ad(QStringLiteral("adr_cbland"), QStringLiteral("Bundesland"));
        z(QStringLiteral("afz_nna"));
        user(QStringLiteral("curuser2"), QStringLiteral("Erfasser"));
        a(QStringLiteral("auf_cbem"), QStringLiteral("bemerkung"));
        a(QStringLiteral("auf_cliefer"));
        site();
        q_.field(QStringLiteral("auftragsarten"), QStringLiteral("aau_ctext"));
        anyOf(QStringLiteral("intern_erledigt"),
              {ra(QStringLiteral("auf_lber")), ra(QStringLiteral("auf_lohne")), ra(QStringLiteral("auf_lrev"))});
        links();
        a(QStringLiteral("auf_ncolor"), QStringLiteral("intern_color"));
        a(QStringLiteral("auf_cvorgang"), QStringLiteral("vorgang"));
        followUpColumn();
        freeFields();
    }

    void notProduction() { q_.where(q_.isFalse(ra(QStringLiteral("auf_lprod")))); }

    void orders() {
        zusatz();
        notProduction();
        colour();
        attachment();
        a(QStringLiteral("auf_lpruefk"), QStringLiteral("p1"));
        a(QStringLiteral("auf_lprueft"), QStringLiteral("p2"));
        a(QStringLiteral("auf_lkost"), QStringLiteral("p3"));
        a(QStringLiteral("auf_lbestellt"), QStringLiteral("p4"));
        a(QStringLiteral("auf_lkomplett"), QStringLiteral("p6"));
        a(QStringLiteral("auf_lab"), QStringLiteral("p8"));
        if (r_.firm.startsWith(QStringLiteral("toblin"), Qt::CaseInsensitive)) {
            a(QStringLiteral("auf_lau"), QStringLiteral("p9"));
            a(QStringLiteral("auf_lvf"), QStringLiteral("p10"));
        }
        a(QStringLiteral("auf_lplanok"), QStringLiteral("p11"));
        a(QStringLiteral("auf_lqs"), QStringLiteral("p12"));
        a(QStringLiteral("auf_nls"), QStringLiteral("p13"));
        a(QStringLiteral("auf_nreg"), QStringLiteral("p14"));
        a(QStringLiteral("auf_lfab"), QStringLiteral("p15"));
        z(QStringLiteral("afz_lgepackt"), QStringLiteral("p16"));
        if (r_.on(QStringLiteral("fertigaufdruckt")))
            z(QStringLiteral("afz_lfertdruckt"), QStringLiteral("p17"));
        din();
        z(QStringLiteral("afz_nvbezahlt"), QStringLiteral("p19"));
        markers();
        if (r_.postCostingRight && price()) {
            a(QStringLiteral("auf_nkalk"), QStringLiteral("nachkalk_prozent"));
            a(QStringLiteral("auf_nkalk2"), QStringLiteral("nachkalk"));
        }
        a(QStringLiteral("auf_csparte"));
        a(QStringLiteral("auf_cfaufnr"), QStringLiteral("Nr"));
        a(QStringLiteral("auf_nrev"), QStringLiteral("RevNr"));
        ad(QStringLiteral("adr_cmatch"), QStringLiteral("Kunde"));
        a(QStringLiteral("auf_cbetreff"));
        a(QStringLiteral("auf_ckonr"));
        value(QStringLiteral("auf_nwertv"), QStringLiteral("Nettowert"));
        value(QStringLiteral("auf_nvwert"), QStringLiteral("Vorl_Nettowert"));
        value(QStringLiteral("auf_nrestwert"), QStringLiteral("Nettorestwert"));
        value(QStringLiteral("auf_nherst"), QStringLiteral("auf_nherst"));
        a(QStringLiteral("auf_ngrad"));
        a(QStringLiteral("auf_deing"), QStringLiteral("Datum"));
        a(QStringLiteral("auf_dldate"));
        a(QStringLiteral("auf_cliefer"));
        constFalse(QStringLiteral("p7"));
        a(QStringLiteral("auf_labruf"), QStringLiteral("Abruf"));
        a(QStringLiteral("auf_dadatum"), QStringLiteral("Bestelltermin"));
        a(QStringLiteral("auf_nzeit"), QStringLiteral("gesamtzeit"));
        a(QStringLiteral("auf_nistzeit"), QStringLiteral("Istzeit"));
        a(QStringLiteral("auf_ckostenstelle"));
        ad(QStringLiteral("adr_cland"));
        ad(QStringLiteral("adr_cbland"), QStringLiteral("Bundesland"));
        z(QStringLiteral("afz_nna"));
        user(QStringLiteral("curuser"), QStringLiteral("Bearbeiter"));
        user(QStringLiteral("curUser5"), QStringLiteral("Bearbeiter2"));
        jaNein(QStringLiteral("auf_lfix"));
        a(QStringLiteral("auf_dfert"), QStringLiteral("Messtermin"));
        a(QStringLiteral("auf_dvon"), QStringLiteral("Fertigungsbeginn"));
        a(QStringLiteral("auf_dversand"), QStringLiteral("Versandtermin"));
        ad(QStringLiteral("adr_cdeb"));
        a(QStringLiteral("auf_cbem"), QStringLiteral("bemerkung"));
        q_.field(QStringLiteral("auftragsarten"), QStringLiteral("aau_ctext"));
        site();
        if (r_.on(QStringLiteral("Teilfertige Arbeiten nach erledigt")))
            z(QStringLiteral("afz_dber"));
        anyOf(QStringLiteral("intern_erledigt"),
              {ra(QStringLiteral("auf_lber")), ra(QStringLiteral("auf_lstorno")), ra(QStringLiteral("auf_lrev"))});
        a(QStringLiteral("auf_nid"), QStringLiteral("interne_aufid"));
        a(QStringLiteral("auf_nadrid"), QStringLiteral("interne_adrid"));
        a(QStringLiteral("auf_nbearb"), QStringLiteral("intern_nuser"));
        a(QStringLiteral("auf_labruf"), QStringLiteral("intern_abruf"));
        a(QStringLiteral("auf_lfix"), QStringLiteral("intern_lfix"));
        a(QStringLiteral("auf_lprod"), QStringLiteral("intern_lprod"));
        q_.column(QStringLiteral("Lieferadresse"), sql(q_.firstLine(ra(QStringLiteral("auf_mans")))), ColumnKind::Text);
        user(QStringLiteral("curuser2"), QStringLiteral("Erfasser"));
        a(QStringLiteral("auf_nadrid3"), QStringLiteral("interne_adrid2"));
        a(QStringLiteral("auf_mbem"), QStringLiteral("intern_mbem"));
        a(QStringLiteral("auf_lbest"), QStringLiteral("intern_best"));
        a(QStringLiteral("auf_lf2"));
        a(QStringLiteral("auf_lf3"));
        a(QStringLiteral("auf_ngebrannt"), QStringLiteral("intern_gebrannt"));
        a(QStringLiteral("auf_lschablone"), QStringLiteral("intern_schablone"));
        a(QStringLiteral("auf_ncolor"), QStringLiteral("intern_color"));
        a(QStringLiteral("auf_mans"), QStringLiteral("intern_mans"));
        a(QStringLiteral("auf_cansprech"));
        a(QStringLiteral("auf_cansprech2"));
        a(QStringLiteral("auf_cvorgang"), QStringLiteral("vorgang"));
        followUpColumn();
        freeFields();
    }

    void positionsJoin() {
        q_.join(true, P, P, sql(ra(QStringLiteral("auf_nid")) + QStringLiteral(" = \"auftragdetail\".\"adt_naufid\"")));
    }
    void deliveryDate() {
        q_.column(QStringLiteral("Liefertermin"),
                  sql(QStringLiteral("CASE WHEN %1 > %2 THEN %1 ELSE %3 END")
                          .arg(rp(QStringLiteral("adt_dldate")), q_.emptyDateLiteral(), ra(QStringLiteral("auf_dldate")))),
                  ColumnKind::Date);
    }
    void positionDone() {
        anyOf(QStringLiteral("intern_erledigt"), {ra(QStringLiteral("auf_lber")), ra(QStringLiteral("auf_lstorno")),
                                                  rp(QStringLiteral("adt_lstorno")), ra(QStringLiteral("auf_lrev"))});
    }

    // One row per position. The view reads no field of the position extension, so positions
    // without one are listed as well.
    void orderPositions() {
        positionsJoin();
        notProduction();
        colour();
        attachment();
        p(QStringLiteral("adt_lbestellt"), QStringLiteral("p4"));
        p(QStringLiteral("adt_lkomplett"), QStringLiteral("p6"));
        p(QStringLiteral("adt_lvf"), QStringLiteral("p10"));
        p(QStringLiteral("adt_lplanok"), QStringLiteral("p11"));
        p(QStringLiteral("adt_lqs"), QStringLiteral("p12"));
        markers();
        q_.field(QStringLiteral("auftragsarten"), QStringLiteral("aau_ctext"));
        a(QStringLiteral("auf_csparte"));
        a(QStringLiteral("auf_cfaufnr"), QStringLiteral("Nr"));
        a(QStringLiteral("auf_nrev"), QStringLiteral("RevNr"));
        a(QStringLiteral("auf_ckostenstelle"));
        a(QStringLiteral("auf_dldate"));
        ad(QStringLiteral("adr_cmatch"), QStringLiteral("Kunde"));
        p(QStringLiteral("adt_npos"), QStringLiteral("posnr"));
        p(QStringLiteral("adt_nmenge"));
        p(QStringLiteral("adt_cprodukt"), QStringLiteral("position"));
        p(QStringLiteral("adt_czgnr"));
        p(QStringLiteral("adt_ckonr"));
        p(QStringLiteral("adt_cmaterial"));
        p(QStringLiteral("adt_cbeschichtung"));
        p(QStringLiteral("adt_cser"));
        if (price())
            p(QStringLiteral("adt_nvk"), QStringLiteral("preis"));
        a(QStringLiteral("auf_deing"), QStringLiteral("Datum"));
        deliveryDate();
        constFalse(QStringLiteral("p7"));
        a(QStringLiteral("auf_labruf"), QStringLiteral("Abruf"));
        a(QStringLiteral("auf_dadatum"), QStringLiteral("Bestelltermin"));
        user(QStringLiteral("curuser"), QStringLiteral("Bearbeiter"));
        user(QStringLiteral("curUser5"), QStringLiteral("Bearbeiter2"));
        jaNein(QStringLiteral("auf_lfix"));
        p(QStringLiteral("adt_dfert"), QStringLiteral("Fertigungsbeginn"));
        p(QStringLiteral("adt_dversand"), QStringLiteral("Versandtermin"));
        site();
        positionDone();
        positionLinks(true);
        freeFields();
    }
    void positionLinks(bool orders) {
        a(QStringLiteral("auf_nid"), QStringLiteral("interne_aufid"));
        a(QStringLiteral("auf_nadrid"), QStringLiteral("interne_adrid"));
        a(QStringLiteral("auf_nbearb"), QStringLiteral("intern_nuser"));
        a(QStringLiteral("auf_labruf"), QStringLiteral("intern_abruf"));
        a(QStringLiteral("auf_lfix"), QStringLiteral("intern_lfix"));
        a(QStringLiteral("auf_lprod"), QStringLiteral("intern_lprod"));
        a(QStringLiteral("auf_nadrid3"), QStringLiteral("interne_adrid2"));
        a(QStringLiteral("auf_mbem"), QStringLiteral("intern_mbem"));
        a(QStringLiteral("auf_lbest"), QStringLiteral("intern_best"));
        if (orders) {
            a(QStringLiteral("auf_lf2"));
            a(QStringLiteral("auf_lf3"));
        }
        a(QStringLiteral("auf_ngebrannt"), QStringLiteral("intern_gebrannt"));
        p(QStringLiteral("adt_lstorno"), QStringLiteral("intern_lstorno"));
        a(QStringLiteral("auf_lschablone"), QStringLiteral("intern_schablone"));
        p(QStringLiteral("adt_ncolor"), QStringLiteral("intern_color"));
        if (orders) {
            a(QStringLiteral("auf_cvorgang"), QStringLiteral("vorgang"));
            followUpColumn();
        }
    }

    void productionOrders() {
        colour();
        a(QStringLiteral("auf_lplanok"), QStringLiteral("p11"));
        a(QStringLiteral("auf_lgeplant"), QStringLiteral("p12"));
        a(QStringLiteral("auf_lanhang"), QStringLiteral("p5"));
        a(QStringLiteral("auf_cfaufnr"), QStringLiteral("Nr"));
        ad(QStringLiteral("adr_cmatch"), QStringLiteral("Kunde"));
        a(QStringLiteral("auf_cbetreff"));
        a(QStringLiteral("auf_ckonr"));
        a(QStringLiteral("auf_deing"), QStringLiteral("Datum"));
        user(QStringLiteral("curuser"), QStringLiteral("Bearbeiter"));
        user(QStringLiteral("curUser5"), QStringLiteral("Bearbeiter2"));
        if (price()) {
            a(QStringLiteral("auf_nwertv"));
            a(QStringLiteral("auf_nkalk"), QStringLiteral("DB_in_Prozent"));
            a(QStringLiteral("auf_nkalk2"), QStringLiteral("Deckungsbeitrag"));
        }
        user(QStringLiteral("curuser2"), QStringLiteral("Erfasser"));
        site();
        anyOf(QStringLiteral("intern_erledigt"), {ra(QStringLiteral("auf_lber")), ra(QStringLiteral("auf_lstorno"))});
        a(QStringLiteral("auf_nid"), QStringLiteral("interne_aufid"));
        a(QStringLiteral("auf_labruf"), QStringLiteral("Abruf"));
        a(QStringLiteral("auf_labruf"), QStringLiteral("intern_abruf"));
        a(QStringLiteral("auf_nadrid"), QStringLiteral("interne_adrid"));
        a(QStringLiteral("auf_nbearb"), QStringLiteral("intern_nuser"));
        a(QStringLiteral("auf_nadrid3"), QStringLiteral("interne_adrid2"));
        a(QStringLiteral("auf_ncolor"), QStringLiteral("intern_color"));
        a(QStringLiteral("auf_lprod"), QStringLiteral("intern_lprod"));
    }

    void productionPositions() {
        positionsJoin();
        colour();
        p(QStringLiteral("adt_lplanok"), QStringLiteral("p11"));
        p(QStringLiteral("adt_lqs"), QStringLiteral("p12"));
        markers();
        a(QStringLiteral("auf_csparte"));
        a(QStringLiteral("auf_cfaufnr"), QStringLiteral("Nr"));
        a(QStringLiteral("auf_nrev"), QStringLiteral("RevNr"));
        a(QStringLiteral("auf_ckostenstelle"));
        a(QStringLiteral("auf_dldate"));
        ad(QStringLiteral("adr_cmatch"), QStringLiteral("Kunde"));
        p(QStringLiteral("adt_npos"), QStringLiteral("posnr"));
        p(QStringLiteral("adt_nmenge"));
        p(QStringLiteral("adt_cartnr"));
        p(QStringLiteral("adt_cprodukt"), QStringLiteral("position"));
        p(QStringLiteral("adt_czgnr"));
        p(QStringLiteral("adt_ckonr"));
        p(QStringLiteral("adt_cmaterial"));
        p(QStringLiteral("adt_cbeschichtung"));
        p(QStringLiteral("adt_cser"));
        a(QStringLiteral("auf_deing"), QStringLiteral("Datum"));
        deliveryDate();
        constFalse(QStringLiteral("p7"));
        a(QStringLiteral("auf_labruf"), QStringLiteral("Abruf"));
        a(QStringLiteral("auf_dadatum"), QStringLiteral("Bestelltermin"));
        user(QStringLiteral("curuser"), QStringLiteral("Bearbeiter"));
        user(QStringLiteral("curUser5"), QStringLiteral("Bearbeiter2"));
        p(QStringLiteral("adt_dfert"), QStringLiteral("Fertigungsbeginn"));
        positionDone();
        positionLinks(false);
    }

    void burnOrders() {
        attachment();
        a(QStringLiteral("auf_lbestellt"), QStringLiteral("p4"));
        a(QStringLiteral("auf_lkomplett"), QStringLiteral("p6"));
        a(QStringLiteral("auf_cfaufnr"), QStringLiteral("Nr"));
        ad(QStringLiteral("adr_cmatch"), QStringLiteral("Kunde"));
        a(QStringLiteral("auf_cbetreff"));
        a(QStringLiteral("auf_ckonr"));
        a(QStringLiteral("auf_deing"), QStringLiteral("Datum"));
        a(QStringLiteral("auf_dldate"));
        user(QStringLiteral("curuser"), QStringLiteral("Bearbeiter"));
        a(QStringLiteral("auf_cbem"), QStringLiteral("bemerkung"));
        anyOf(QStringLiteral("intern_erledigt"), {ra(QStringLiteral("auf_lber")), ra(QStringLiteral("auf_lstorno"))});
        a(QStringLiteral("auf_nid"), QStringLiteral("interne_aufid"));
        a(QStringLiteral("auf_nadrid"), QStringLiteral("interne_adrid"));
        a(QStringLiteral("auf_nbearb"), QStringLiteral("intern_nuser"));
        a(QStringLiteral("auf_labruf"), QStringLiteral("intern_abruf"));
        a(QStringLiteral("auf_lfix"), QStringLiteral("intern_lfix"));
        a(QStringLiteral("auf_nadrid3"), QStringLiteral("interne_adrid2"));
    }

    void cases() {
        colour();
        attachment();
        markers();
        a(QStringLiteral("auf_cfaufnr"), QStringLiteral("Nr"));
        ad(QStringLiteral("adr_cmatch"), QStringLiteral("Kunde"));
        a(QStringLiteral("auf_cansprech"));
        ad(QStringLiteral("adr_cplz"), QStringLiteral("plz"));
        ad(QStringLiteral("adr_cort"), QStringLiteral("ort"));
        ad(QStringLiteral("adr_cland"), QStringLiteral("land"));
        a(QStringLiteral("auf_dldate"));
        a(QStringLiteral("auf_cbetreff"));
        a(QStringLiteral("auf_ckonr"));
        if (price()) {
            a(QStringLiteral("auf_nwertv"));
            a(QStringLiteral("auf_nrestwert"));
        }
        a(QStringLiteral("auf_deing"), QStringLiteral("Datum"));
        user(QStringLiteral("curuser"), QStringLiteral("Bearbeiter"));
        user(QStringLiteral("curUser5"), QStringLiteral("Bearbeiter2"));
        user(QStringLiteral("curuser2"), QStringLiteral("Erfasser"));
        a(QStringLiteral("auf_cbem"), QStringLiteral("bemerkung"));
        site();
        anyOf(QStringLiteral("intern_erledigt"),
              {ra(QStringLiteral("auf_lber")), ra(QStringLiteral("auf_lstorno")), ra(QStringLiteral("auf_lohne"))});
        a(QStringLiteral("auf_nid"), QStringLiteral("interne_aufid"));
        a(QStringLiteral("auf_nadrid"), QStringLiteral("interne_adrid"));
        a(QStringLiteral("auf_nbearb"), QStringLiteral("intern_nuser"));
        a(QStringLiteral("auf_lfix"), QStringLiteral("intern_lfix"));
        a(QStringLiteral("auf_nadrid3"), QStringLiteral("interne_adrid2"));
        a(QStringLiteral("auf_ncolor"), QStringLiteral("intern_color"));
        freeFields();
    }

    void deliveryNotes() {
        zusatz();
        q_.join(false, AD, QStringLiteral("adresse2"),
                sql(q_.ref(Z, QStringLiteral("afz_nliefer")) + QStringLiteral(" = \"adresse2\".\"adr_nid\"")));
        colour();
        attachment();
        a(QStringLiteral("auf_lfrei"), QStringLiteral("p1"));
        z(QStringLiteral("afz_lversendet"), QStringLiteral("p2"));
        markers();
        a(QStringLiteral("auf_cfaufnr"), QStringLiteral("Nr"));
        ad(QStringLiteral("adr_cmatch"), QStringLiteral("Kunde"));
        a(QStringLiteral("auf_cbetreff"));
        a(QStringLiteral("auf_ckonr"));
        value(QStringLiteral("auf_nwertv"), QStringLiteral("Nettowert"));
        value(QStringLiteral("auf_nrestwert"), QStringLiteral("Nettorestwert"));
        a(QStringLiteral("auf_deing"), QStringLiteral("Datum"));
        a(QStringLiteral("auf_cprojnr"));
        user(QStringLiteral("curuser"), QStringLiteral("Bearbeiter"));
        user(QStringLiteral("curUser5"), QStringLiteral("Bearbeiter2"));
        q_.column(QStringLiteral("Lieferadresse"), sql(q_.firstLine(ra(QStringLiteral("auf_mans")))), ColumnKind::Text);
        user(QStringLiteral("curuser2"), QStringLiteral("Erfasser"));
        a(QStringLiteral("auf_ckostenstelle"));
        a(QStringLiteral("auf_cbem"), QStringLiteral("bemerkung"));
        site();
        anyOf(QStringLiteral("intern_erledigt"),
              {ra(QStringLiteral("auf_lber")), ra(QStringLiteral("auf_lstorno")), ra(QStringLiteral("auf_lohne"))});
        a(QStringLiteral("auf_nid"), QStringLiteral("interne_aufid"));
        a(QStringLiteral("auf_nadrid"), QStringLiteral("interne_adrid"));
        a(QStringLiteral("auf_nbearb"), QStringLiteral("intern_nuser"));
        a(QStringLiteral("auf_lfix"), QStringLiteral("intern_lfix"));
        a(QStringLiteral("auf_nadrid3"), QStringLiteral("interne_adrid2"));
        a(QStringLiteral("auf_mbem"), QStringLiteral("intern_mbem"));
        ad(QStringLiteral("adr_lintern"));
        a(QStringLiteral("auf_ncolor"), QStringLiteral("intern_color"));
        ad(QStringLiteral("adr_cland"));
        ad(QStringLiteral("adr_cbland"), QStringLiteral("Bundesland"));
        q_.field(QStringLiteral("adresse2"), QStringLiteral("adr_ckdkund"));
        a(QStringLiteral("auf_cvorgang"), QStringLiteral("vorgang"));
        freeFields();
        a(QStringLiteral("auf_dldate"));
    }

    void packingSlips() {
        colour();
        a(QStringLiteral("auf_cfaufnr"), QStringLiteral("Nr"));
        ad(QStringLiteral("adr_cmatch"), QStringLiteral("Kunde"));
        a(QStringLiteral("auf_cbetreff"));
        a(QStringLiteral("auf_ckonr"));
        a(QStringLiteral("auf_deing"), QStringLiteral("Datum"));
        a(QStringLiteral("auf_cprojnr"));
        user(QStringLiteral("curuser"), QStringLiteral("Bearbeiter"));
        user(QStringLiteral("curUser5"), QStringLiteral("Bearbeiter2"));
        user(QStringLiteral("curuser2"), QStringLiteral("Erfasser"));
        a(QStringLiteral("auf_cbem"), QStringLiteral("bemerkung"));
        a(QStringLiteral("auf_nid"), QStringLiteral("interne_aufid"));
        a(QStringLiteral("auf_nadrid"), QStringLiteral("interne_adrid"));
        a(QStringLiteral("auf_nbearb"), QStringLiteral("intern_nuser"));
        a(QStringLiteral("auf_lfix"), QStringLiteral("intern_lfix"));
        a(QStringLiteral("auf_nadrid3"), QStringLiteral("interne_adrid2"));
        a(QStringLiteral("auf_ncolor"), QStringLiteral("intern_color"));
        ad(QStringLiteral("adr_cland"));
    }

    void coatingNotes() {
        colour();
        a(QStringLiteral("auf_cfaufnr"), QStringLiteral("Nr"));
        ad(QStringLiteral("adr_cmatch"), QStringLiteral("Kunde"));
        a(QStringLiteral("auf_cbetreff"));
        a(QStringLiteral("auf_ckonr"));
        a(QStringLiteral("auf_deing"), QStringLiteral("Datum"));
        a(QStringLiteral("auf_dldate"));
        if (price()) {
            a(QStringLiteral("auf_nwertv"));
            a(QStringLiteral("auf_nrestwert"));
        }
        user(QStringLiteral("curuser"), QStringLiteral("Bearbeiter"));
        user(QStringLiteral("curuser2"), QStringLiteral("Erfasser"));
        site();
        anyOf(QStringLiteral("intern_erledigt"), {ra(QStringLiteral("auf_lber")), ra(QStringLiteral("auf_lstorno"))});
        a(QStringLiteral("auf_nid"), QStringLiteral("interne_aufid"));
        a(QStringLiteral("auf_nadrid"), QStringLiteral("interne_adrid"));
        a(QStringLiteral("auf_nbearb"), QStringLiteral("intern_nuser"));
        a(QStringLiteral("auf_lfix"), QStringLiteral("intern_lfix"));
        a(QStringLiteral("auf_nadrid3"), QStringLiteral("interne_adrid2"));
        a(QStringLiteral("auf_ncolor"), QStringLiteral("intern_color"));
        a(QStringLiteral("auf_lprod"), QStringLiteral("intern_lprod"));
    }

    void invoices() {
        zusatz();
        q_.join(false, QStringLiteral("umsatzsteuer"), {},
                sql(ra(QStringLiteral("auf_nust")) + QStringLiteral(" = \"umsatzsteuer\".\"ums_nid\"")));
        invoiceKinds();
        const QString sign = QStringLiteral("(CASE WHEN %1 = 51 THEN -1 ELSE 1 END)").arg(ra(QStringLiteral("auf_nstatus")));
        const QString net = r_.on(QStringLiteral("ar_kumuliert"))
                                ? ra(QStringLiteral("auf_nwert"))
                                : QStringLiteral("(%1 - %2)").arg(ra(QStringLiteral("auf_nwert")), ra(QStringLiteral("auf_nabsrg")));
        const QString gross = QStringLiteral("ROUND(%1 * (100 + COALESCE(\"umsatzsteuer\".\"ums_nsatz\", 0)) / 100, 2)").arg(net);
        auto signedValue = [&](const QString& name, const QString& expr) {
            q_.column(name, sql(sign + QStringLiteral(" * ") + expr), ColumnKind::Number);
        };
        colour();
        attachment();
        a(QStringLiteral("auf_lsperre"), QStringLiteral("p3"));
        a(QStringLiteral("auf_lber"), QStringLiteral("P2"));
        notEmpty(QStringLiteral("p1"), q_.ref(AD, QStringLiteral("adr_crgmail")));
        markers();
        a(QStringLiteral("auf_csparte"), QStringLiteral("Sparte"));
        a(QStringLiteral("auf_cfaufnr"), QStringLiteral("Nr"));
        ad(QStringLiteral("adr_cmatch"), QStringLiteral("Kunde"));
        a(QStringLiteral("auf_cbetreff"));
        a(QStringLiteral("auf_ckonr"));
        if (price()) {
            if (newCaptions()) {
                signedValue(QStringLiteral("Nettowert"), net);
                signedValue(QStringLiteral("Bruttowert"), gross);
                signedValue(QStringLiteral("Nettorestwert"), ra(QStringLiteral("auf_nrestwert")));
            } else {
                signedValue(QStringLiteral("rechnungssumme"), net);
                signedValue(QStringLiteral("Rechnungssumme_brutto"), gross);
                signedValue(QStringLiteral("auf_nwertv"), ra(QStringLiteral("auf_nwertv")));
                signedValue(QStringLiteral("auf_nrestwert"), ra(QStringLiteral("auf_nrestwert")));
            }
        }
        a(QStringLiteral("auf_deing"), QStringLiteral("Datum"));
        a(QStringLiteral("auf_ckostenstelle"));
        a(QStringLiteral("auf_dbudat"));
        user(QStringLiteral("curuser"), QStringLiteral("Bearbeiter"));
        user(QStringLiteral("curUser5"), QStringLiteral("Bearbeiter2"));
        a(QStringLiteral("auf_cprojnr"));
        q_.column(QStringLiteral("Rechnungsart"), sql(QStringLiteral("\"cur_ausdrucke\".\"text\"")), ColumnKind::Text);
        ad(QStringLiteral("adr_cdeb"));
        ad(QStringLiteral("adr_crgmail"));
        ad(QStringLiteral("adr_crgmail2"));
        a(QStringLiteral("auf_cbem"), QStringLiteral("bemerkung"));
        site();
        anyOf(QStringLiteral("intern_erledigt"), {ra(QStringLiteral("auf_lber")), ra(QStringLiteral("auf_lstorno"))});
        ad(QStringLiteral("adr_cland"));
        ad(QStringLiteral("adr_cbland"), QStringLiteral("Bundesland"));
        if (r_.on(QStringLiteral("eigenwert_display")))
            z(QStringLiteral("afz_neigenwert"));
        links();
        a(QStringLiteral("auf_ncolor"), QStringLiteral("intern_color"));
        user(QStringLiteral("curuser2"), QStringLiteral("Erfasser"));
        a(QStringLiteral("auf_cvorgang"), QStringLiteral("vorgang"));
        a(QStringLiteral("auf_cansprech"));
        a(QStringLiteral("auf_cansprech2"));
    }
    // The invoice kind names: "Rechnung" for an invoice, "Gutschrift" for a credit note, unless
    // the print definitions name the kind (they are not read here: none are installed yet).
    void invoiceKinds() {
        Sql body = sql(QStringLiteral("SELECT 13 AS \"status\", 0 AS \"status2\", 0 AS \"status3\", "));
        append(body, textValue(q_, QStringLiteral("Rechnung")));
        body.text += QStringLiteral(" AS \"text\"");
        for (int k = 0; k <= 5; ++k) {
            body.text += QStringLiteral(" UNION ALL SELECT 51, %1, 0, ").arg(k);
            append(body, textValue(q_, QStringLiteral("Gutschrift")));
        }
        q_.with(QStringLiteral("cur_ausdrucke"), body);
        q_.joinLookup(false, QStringLiteral("cur_ausdrucke"),
                      sql(QStringLiteral("\"cur_ausdrucke\".\"status2\" = %1 AND \"cur_ausdrucke\".\"status\" = %2 "
                                         "AND \"cur_ausdrucke\".\"status3\" = COALESCE(%3, 0)")
                              .arg(ra(QStringLiteral("auf_nrgtyp")), ra(QStringLiteral("auf_nstatus")),
                                   q_.ref(Z, QStringLiteral("afz_nrgtyp2")))));
    }

    void templates() {
        a(QStringLiteral("auf_cfaufnr"), QStringLiteral("Nr"));
        ad(QStringLiteral("adr_cmatch"), QStringLiteral("Kunde"));
        a(QStringLiteral("auf_cbetreff"));
        a(QStringLiteral("auf_ckonr"));
        value(QStringLiteral("auf_nwertv"), QStringLiteral("Nettowert"));
        a(QStringLiteral("auf_deing"), QStringLiteral("Datum"));
        a(QStringLiteral("auf_drdate"), QStringLiteral("zuletzt_ausgeführt"));
        a(QStringLiteral("auf_dldate"), QStringLiteral("nächste_ausführung"));
        user(QStringLiteral("curuser"), QStringLiteral("Bearbeiter"));
        a(QStringLiteral("auf_lber"), QStringLiteral("intern_erledigt"));
        a(QStringLiteral("auf_nid"), QStringLiteral("interne_aufid"));
        a(QStringLiteral("auf_nadrid"), QStringLiteral("interne_adrid"));
        a(QStringLiteral("auf_dldate"));
        a(QStringLiteral("auf_nbearb"), QStringLiteral("intern_nuser"));
        a(QStringLiteral("auf_nadrid3"), QStringLiteral("interne_adrid2"));
        ad(QStringLiteral("adr_cland"));
        ad(QStringLiteral("adr_cbland"), QStringLiteral("Bundesland"));
    }

    void projects() {
        userJoin(QStringLiteral("curUser4"), QStringLiteral("auf_nwerker"));
        a(QStringLiteral("auf_cfaufnr"), QStringLiteral("Nr"));
        ad(QStringLiteral("adr_cmatch"), QStringLiteral("Kunde"));
        a(QStringLiteral("auf_cbetreff"));
        a(QStringLiteral("auf_dadatum"), QStringLiteral("Angebotsabgabe"));
        a(QStringLiteral("auf_deing"), QStringLiteral("Auftragserteilung"));
        a(QStringLiteral("auf_dfert"), QStringLiteral("Produktionsbeginn"));
        a(QStringLiteral("auf_drdate"), QStringLiteral("Fertigstellung"));
        a(QStringLiteral("auf_dldate"));
        user(QStringLiteral("curuser"), QStringLiteral("Projektleiter"));
        user(QStringLiteral("curUser4"), QStringLiteral("Werker"));
        user(QStringLiteral("curuser2"), QStringLiteral("Erfasser"));
        user(QStringLiteral("curuser3"), QStringLiteral("letzter_bearbeiter"));
        a(QStringLiteral("auf_lber"), QStringLiteral("intern_erledigt"));
        a(QStringLiteral("auf_nid"), QStringLiteral("interne_aufid"));
        a(QStringLiteral("auf_nadrid"), QStringLiteral("interne_adrid"));
        a(QStringLiteral("auf_nbearb"), QStringLiteral("intern_nuser"));
    }

    // Order positions of the year whose position number holds an "R": complaints.
    void complaints() {
        s_.replacesBaseFilter = true;
        positionsJoin();
        q_.join(true, QStringLiteral("adtzusatz"), {},
                sql(rp(QStringLiteral("adt_nid")) + QStringLiteral(" = \"adtzusatz\".\"adz_nadtid\"")));
        q_.field(QStringLiteral("adtzusatz"), QStringLiteral("adz_l8d1bis5"), QStringLiteral("P1"));
        q_.field(QStringLiteral("adtzusatz"), QStringLiteral("adz_l8d6bis8"), QStringLiteral("P2"));
        ad(QStringLiteral("adr_cmatch"), QStringLiteral("kunde"));
        a(QStringLiteral("auf_cfaufnr"), QStringLiteral("Nr"));
        p(QStringLiteral("adt_npos"), QStringLiteral("Pos"));
        p(QStringLiteral("adt_cprodukt"), QStringLiteral("Produkt"));
        p(QStringLiteral("adt_nmenge"), QStringLiteral("Bestellmenge"));
        p(QStringLiteral("adt_nmenge3"), QStringLiteral("Reklamiert"));
        p(QStringLiteral("adt_nid"), QStringLiteral("interne_adtid"));
        a(QStringLiteral("auf_nid"), QStringLiteral("interne_aufid"));
        const int year = r_.date.year();
        q_.where(sql(QStringLiteral("%1 = 11 AND %2 >= ? AND %2 < ? AND upper(CAST(%3 AS text)) LIKE ?")
                         .arg(ra(QStringLiteral("auf_nstatus")), ra(QStringLiteral("auf_deing")), rp(QStringLiteral("adt_npos"))),
                     {QDate(year, 1, 1), QDate(year + 1, 1, 1), QStringLiteral("%R%")}));
    }

    ListQuery& q_;
    const ListRequest& r_;
    CaseState& s_;
    int type_;
    std::vector<std::pair<QString, QString>> freeFields_;
};

}  // namespace

void salesCase(ListQuery& query, const ListRequest& request, CaseState& state) { Sales(query, request, state).run(); }

}  // namespace mivo::lists
