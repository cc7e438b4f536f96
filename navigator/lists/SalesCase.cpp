// The sales document lists over `auftrag`: the common steps, then each kind's block.
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "schema/Registry.h"
#include "navigator/lists/ListCases.h"
#include "navigator/lists/SalesCommon.h"
#include "navigator/lists/TypeCodes.h"

#include <QSqlQuery>
#include <algorithm>
#include <initializer_list>
#include <span>

namespace F = mivo::fields;

namespace mivo::navigator::lists {

namespace {

// Each of the four strings serves both as table name and as query alias. Several join conditions
// further down spell the same names out inside SQL text, such as "auftragzusatz" and
// "auftragdetail", so a rename here has to be carried into those strings as well.
const QString A = QStringLiteral("auftrag");
const QString AD = QStringLiteral("adresse");
const QString Z = QStringLiteral("auftragzusatz");
const QString P = QStringLiteral("auftragdetail");

// --- the column tables of the views ------------------------------------------------------------

// What one entry of a view's table adds. The field kinds take the field and the column name
// ("" for the field's own name); the rest are the shared steps of the class below.
enum class K {
    Doc,       // a field of the document
    Address,   // a field of its address
    // An entry of this kind goes through z(), which joins the extension by itself, so a table can
    // use it without preparation by the view.
    Extra,     // a field of its extension (joined on first use)
    // Unlike the extension, the position table is not joined on demand: a view whose table holds
    // such entries has to call positionsJoin() first.
    Position,  // a field of the position
    User,      // the name of a user: the alias of the user join, the column name
    Value,     // a value shown with prices only: the field, its caption under "Neue Bezeichnungen für Wert"
    YesNo,     // a logical field as "Ja  " / "Nein"
    NoValue,   // a logical column that is always false: the column name
    PositionExtra,  // a field of the position's extension, joined by the view
    Run,       // the entries of `run`
    Colour, Attachment, Markers, Din, Site, FreeFields, FollowUp, Kind, Priority,
    DeliveryAddress, DeliveryCustomer, DeliveryDate, InvoiceMail, InvoiceValues, InvoiceKind,
    // These all produce the same column, "intern_erledigt", and differ in which flags are
    // combined. A view therefore uses one of them, and the choice decides which documents count as
    // done in that list.
    Done, DoneOffer, DoneOrder, DoneCase, PositionDone,
};

// When an entry applies.
enum class When { Always, Price, Toblin, PostCosting, PrintedDone, PartlyDone, OwnValue, Orders, OrdersPriced, Production };

// One row of a view's table. Plain entries are written positionally as kind, field, name, when.
// Entries without a field name their members instead, so that `when` or `run` can be set while the
// others keep their defaults. The struct holds bare pointers and a span, which works because the
// tables are constants with static storage.
struct Column {
    K kind;
    const char* field = nullptr;
    // An empty name means the column appears under the field's own name.
    const char* name = "";
    When when = When::Always;
    // Read for K::Run only. A `when` on the same entry would gate the nested run as a whole.
    std::span<const Column> run = {};
};

namespace FA = F::auftrag;
namespace FD = F::adresse;
namespace FZ = F::auftragzusatz;
namespace FP = F::auftragdetail;

// Number, customer, subject and contact number: the head of most views.
constexpr Column kHead[] = {
    {K::Doc, FA::auf_cfaufnr, "Nr"},
    {K::Address, FD::adr_cmatch, "Kunde"},
    {K::Doc, FA::auf_cbetreff},
    {K::Doc, FA::auf_ckonr},
};

// The links a view of documents hands to its rows.
constexpr Column kDocLinks[] = {
    {K::Doc, FA::auf_nid, "interne_aufid"},
    {K::Doc, FA::auf_nadrid, "interne_adrid"},
    {K::Doc, FA::auf_nbearb, "intern_nuser"},
    {K::Doc, FA::auf_nadrid3, "interne_adrid2"},
};

// The same with the fixed mark, as the delivery and case views hand them.
constexpr Column kLinks[] = {
    {K::Doc, FA::auf_nid, "interne_aufid"},
    {K::Doc, FA::auf_nadrid, "interne_adrid"},
    {K::Doc, FA::auf_nbearb, "intern_nuser"},
    {K::Doc, FA::auf_lfix, "intern_lfix"},
    {K::Doc, FA::auf_nadrid3, "interne_adrid2"},
};

// The links of the order views, the positions' included.
constexpr Column kOrderLinks[] = {
    {K::Doc, FA::auf_nid, "interne_aufid"},
    {K::Doc, FA::auf_nadrid, "interne_adrid"},
    {K::Doc, FA::auf_nbearb, "intern_nuser"},
    {K::Doc, FA::auf_labruf, "intern_abruf"},
    {K::Doc, FA::auf_lfix, "intern_lfix"},
    {K::Doc, FA::auf_lprod, "intern_lprod"},
};

// The summary the plain view and the production orders share.
constexpr Column kSummary[] = {
    {.kind = K::Run, .run = kHead},
    {K::Doc, FA::auf_deing, "Datum"},
    {K::User, "curuser", "Bearbeiter"},
    {K::User, "curUser5", "Bearbeiter2"},
    {K::Doc, FA::auf_nwertv, "", When::Price},
    {K::Doc, FA::auf_nkalk, "DB_in_Prozent", When::Price},
    {K::Doc, FA::auf_nkalk2, "Deckungsbeitrag", When::Price},
    {K::User, "curuser2", "Erfasser"},
    {K::Site},
    {K::Done},
};

// The fallback for type codes without a case of their own in run(). Runs nest here: kSummary is
// expanded in place and in turn expands kHead.
constexpr Column kCommon[] = {
    {K::Colour},
    {K::Attachment},
    {.kind = K::Run, .run = kSummary},
    {.kind = K::Run, .run = kDocLinks},
    {K::Doc, FA::auf_ncolor, "intern_color"},
    {K::Doc, FA::auf_cvorgang, "vorgang"},
    {K::Doc, FA::auf_cansprech},
    {K::Doc, FA::auf_cansprech2},
};

// Net value is a K::Value entry, so it vanishes without the price right and changes its caption
// with the option for new names. The free fields at the end add nothing unless readFreeFields()
// found labels beforehand.
constexpr Column kInquiries[] = {
    {K::Colour},
    {K::Attachment},
    {K::Doc, FA::auf_lpruefk, "p1"},
    {K::Doc, FA::auf_lprueft, "p2"},
    {K::Markers},
    {K::Doc, FA::auf_dadatum, "Abgabe"},
    {K::Priority},
    {.kind = K::Run, .run = kHead},
    {K::Value, FA::auf_nwertv, "Nettowert"},
    {K::Doc, FA::auf_deing, "Datum"},
    {K::Doc, FA::auf_dldate},
    {K::Doc, FA::auf_ckostenstelle},
    {K::Address, FD::adr_cland},
    {K::Din},
    {K::User, "curuser", "Bearbeiter"},
    {K::User, "curUser5", "Bearbeiter2"},
    {K::Doc, FA::auf_cbem, "bemerkung"},
    {K::Doc, FA::auf_mbem, "intern_mbem"},
    {K::Kind},
    {K::Doc, FA::auf_cliefer},
    {K::Site},
    {K::Done},
    {.kind = K::Run, .run = kDocLinks},
    {K::Doc, FA::auf_ncolor, "intern_color"},
    {K::Doc, FA::auf_cvorgang, "vorgang"},
    {K::FreeFields},
};

// Done is decided by DoneOffer, which looks at auf_lohne and auf_lrev but not at auf_lstorno,
// unlike the plain Done step. The follow-up column appears only if run() has joined the
// follow-ups.
constexpr Column kOffers[] = {
    {K::Colour},
    {K::Attachment},
    {K::Doc, FA::auf_lan, "p8"},
    {K::Doc, FA::auf_lfrei, "p1"},
    {K::Doc, FA::auf_lnachfass, "p2"},
    {K::Doc, FA::auf_lbestellt, "p4"},
    {K::Doc, FA::auf_lkomplett, "p6"},
    {K::Markers},
    {K::Din},
    {K::Doc, FA::auf_cfaufnr, "Nr"},
    {K::Doc, FA::auf_dadatum, "Abgabefrist"},
    {K::Doc, FA::auf_nrev, "Revision"},
    {K::Address, FD::adr_cmatch, "Kunde"},
    {K::Doc, FA::auf_cbetreff},
    {K::Doc, FA::auf_ckostenstelle},
    {K::Doc, FA::auf_ckonr},
    {K::Value, FA::auf_nwertv, "Nettowert"},
    {K::Doc, FA::auf_deing, "Datum"},
    {K::Doc, FA::auf_dsdatum},
    {K::Doc, FA::auf_dldate},
    {K::Doc, FA::auf_dadatum2},
    {K::User, "curuser", "Bearbeiter"},
    {K::User, "curUser5", "Bearbeiter2"},
    {K::Address, FD::adr_cbland, "Bundesland"},
    {K::Extra, FZ::afz_nna},
    {K::User, "curuser2", "Erfasser"},
    {K::Doc, FA::auf_cbem, "bemerkung"},
    {K::Doc, FA::auf_cliefer},
    {K::Site},
    {K::Kind},
    {K::DoneOffer},
    {.kind = K::Run, .run = kDocLinks},
    {K::Doc, FA::auf_ncolor, "intern_color"},
    {K::Doc, FA::auf_cvorgang, "vorgang"},
    {K::FollowUp},
    {K::FreeFields},
};

// The p-numbered columns are status flags, some from the document and some from its extension, and
// p7 is a constant false. The manufacturing value auf_nherst passes its own field name as the new
// caption, so it is called the same whether or not the new names are on, yet it still depends on
// the price right.
constexpr Column kOrders[] = {
    {K::Colour},
    {K::Attachment},
    {K::Doc, FA::auf_lpruefk, "p1"},
    {K::Doc, FA::auf_lprueft, "p2"},
    {K::Doc, FA::auf_lkost, "p3"},
    {K::Doc, FA::auf_lbestellt, "p4"},
    {K::Doc, FA::auf_lkomplett, "p6"},
    {K::Doc, FA::auf_lab, "p8"},
    {K::Doc, FA::auf_lau, "p9", When::Toblin},
    {K::Doc, FA::auf_lvf, "p10", When::Toblin},
    {K::Doc, FA::auf_lplanok, "p11"},
    {K::Doc, FA::auf_lqs, "p12"},
    {K::Doc, FA::auf_nls, "p13"},
    {K::Doc, FA::auf_nreg, "p14"},
    {K::Doc, FA::auf_lfab, "p15"},
    {K::Extra, FZ::afz_lgepackt, "p16"},
    {K::Extra, FZ::afz_lfertdruckt, "p17", When::PrintedDone},
    {K::Din},
    {K::Extra, FZ::afz_nvbezahlt, "p19"},
    {K::Markers},
    {K::Doc, FA::auf_nkalk, "nachkalk_prozent", When::PostCosting},
    {K::Doc, FA::auf_nkalk2, "nachkalk", When::PostCosting},
    {K::Doc, FA::auf_csparte},
    {K::Doc, FA::auf_cfaufnr, "Nr"},
    {K::Doc, FA::auf_nrev, "RevNr"},
    {K::Address, FD::adr_cmatch, "Kunde"},
    {K::Doc, FA::auf_cbetreff},
    {K::Doc, FA::auf_ckonr},
    {K::Value, FA::auf_nwertv, "Nettowert"},
    {K::Value, FA::auf_nvwert, "Vorl_Nettowert"},
    {K::Value, FA::auf_nrestwert, "Nettorestwert"},
    {K::Value, FA::auf_nherst, FA::auf_nherst},
    {K::Doc, FA::auf_ngrad},
    {K::Doc, FA::auf_deing, "Datum"},
    {K::Doc, FA::auf_dldate},
    {K::Doc, FA::auf_cliefer},
    {K::NoValue, nullptr, "p7"},
    {K::Doc, FA::auf_labruf, "Abruf"},
    {K::Doc, FA::auf_dadatum, "Bestelltermin"},
    {K::Doc, FA::auf_nzeit, "gesamtzeit"},
    {K::Doc, FA::auf_nistzeit, "Istzeit"},
    {K::Doc, FA::auf_ckostenstelle},
    {K::Address, FD::adr_cland},
    {K::Address, FD::adr_cbland, "Bundesland"},
    {K::Extra, FZ::afz_nna},
    {K::User, "curuser", "Bearbeiter"},
    {K::User, "curUser5", "Bearbeiter2"},
    {K::YesNo, FA::auf_lfix},
    {K::Doc, FA::auf_dfert, "Messtermin"},
    {K::Doc, FA::auf_dvon, "Fertigungsbeginn"},
    {K::Doc, FA::auf_dversand, "Versandtermin"},
    {K::Address, FD::adr_cdeb},
    {K::Doc, FA::auf_cbem, "bemerkung"},
    {K::Kind},
    {K::Site},
    {K::Extra, FZ::afz_dber, "", When::PartlyDone},
    {K::DoneOrder},
    {.kind = K::Run, .run = kOrderLinks},
    {K::DeliveryAddress},
    {K::User, "curuser2", "Erfasser"},
    {K::Doc, FA::auf_nadrid3, "interne_adrid2"},
    {K::Doc, FA::auf_mbem, "intern_mbem"},
    {K::Doc, FA::auf_lbest, "intern_best"},
    {K::Doc, FA::auf_lf2},
    {K::Doc, FA::auf_lf3},
    {K::Doc, FA::auf_ngebrannt, "intern_gebrannt"},
    {K::Doc, FA::auf_lschablone, "intern_schablone"},
    {K::Doc, FA::auf_ncolor, "intern_color"},
    {K::Doc, FA::auf_mans, "intern_mans"},
    {K::Doc, FA::auf_cansprech},
    {K::Doc, FA::auf_cansprech2},
    {K::Doc, FA::auf_cvorgang, "vorgang"},
    {K::FollowUp},
    {K::FreeFields},
};

// One row per position, of orders (Orders) or production orders (Production). The view reads no
// field of the position extension, so positions without one are listed as well.
constexpr Column kPositions[] = {
    {K::Colour},
    {.kind = K::Attachment, .when = When::Orders},
    {K::Position, FP::adt_lbestellt, "p4", When::Orders},
    {K::Position, FP::adt_lkomplett, "p6", When::Orders},
    {K::Position, FP::adt_lvf, "p10", When::Orders},
    {K::Position, FP::adt_lplanok, "p11"},
    {K::Position, FP::adt_lqs, "p12"},
    {K::Markers},
    {.kind = K::Kind, .when = When::Orders},
    {K::Doc, FA::auf_csparte},
    {K::Doc, FA::auf_cfaufnr, "Nr"},
    {K::Doc, FA::auf_nrev, "RevNr"},
    {K::Doc, FA::auf_ckostenstelle},
    {K::Doc, FA::auf_dldate},
    {K::Address, FD::adr_cmatch, "Kunde"},
    {K::Position, FP::adt_npos, "posnr"},
    {K::Position, FP::adt_nmenge},
    {K::Position, FP::adt_cartnr, "", When::Production},
    {K::Position, FP::adt_cprodukt, "position"},
    {K::Position, FP::adt_czgnr},
    {K::Position, FP::adt_ckonr},
    {K::Position, FP::adt_cmaterial},
    {K::Position, FP::adt_cbeschichtung},
    {K::Position, FP::adt_cser},
    {K::Position, FP::adt_nvk, "preis", When::OrdersPriced},
    {K::Doc, FA::auf_deing, "Datum"},
    {K::DeliveryDate},
    {K::NoValue, nullptr, "p7"},
    {K::Doc, FA::auf_labruf, "Abruf"},
    {K::Doc, FA::auf_dadatum, "Bestelltermin"},
    {K::User, "curuser", "Bearbeiter"},
    {K::User, "curUser5", "Bearbeiter2"},
    {K::YesNo, FA::auf_lfix, "", When::Orders},
    {K::Position, FP::adt_dfert, "Fertigungsbeginn"},
    {K::Position, FP::adt_dversand, "Versandtermin", When::Orders},
    {.kind = K::Site, .when = When::Orders},
    {K::PositionDone},
    {.kind = K::Run, .run = kOrderLinks},
    {K::Doc, FA::auf_nadrid3, "interne_adrid2"},
    {K::Doc, FA::auf_mbem, "intern_mbem"},
    {K::Doc, FA::auf_lbest, "intern_best"},
    {K::Doc, FA::auf_lf2, "", When::Orders},
    {K::Doc, FA::auf_lf3, "", When::Orders},
    {K::Doc, FA::auf_ngebrannt, "intern_gebrannt"},
    {K::Position, FP::adt_lstorno, "intern_lstorno"},
    {K::Doc, FA::auf_lschablone, "intern_schablone"},
    {K::Position, FP::adt_ncolor, "intern_color"},
    {K::Doc, FA::auf_cvorgang, "vorgang", When::Orders},
    {.kind = K::FollowUp, .when = When::Orders},
    {.kind = K::FreeFields, .when = When::Orders},
};

// Here p5 comes straight from the flag auf_lanhang, whereas the Attachment step of other views
// derives p5 from the text in auf_manhang. auf_labruf is listed twice on purpose of naming: once
// as the visible "Abruf" and once as the internal link column.
constexpr Column kProductionOrders[] = {
    {K::Colour},
    {K::Doc, FA::auf_lplanok, "p11"},
    {K::Doc, FA::auf_lgeplant, "p12"},
    {K::Doc, FA::auf_lanhang, "p5"},
    {.kind = K::Run, .run = kSummary},
    {K::Doc, FA::auf_nid, "interne_aufid"},
    {K::Doc, FA::auf_labruf, "Abruf"},
    {K::Doc, FA::auf_labruf, "intern_abruf"},
    {K::Doc, FA::auf_nadrid, "interne_adrid"},
    {K::Doc, FA::auf_nbearb, "intern_nuser"},
    {K::Doc, FA::auf_nadrid3, "interne_adrid2"},
    {K::Doc, FA::auf_ncolor, "intern_color"},
    {K::Doc, FA::auf_lprod, "intern_lprod"},
};

// This view has no Colour step and no prices. Its links are written out because none of the shared
// link runs has this combination of fields.
constexpr Column kBurnOrders[] = {
    {K::Attachment},
    {K::Doc, FA::auf_lbestellt, "p4"},
    {K::Doc, FA::auf_lkomplett, "p6"},
    {.kind = K::Run, .run = kHead},
    {K::Doc, FA::auf_deing, "Datum"},
    {K::Doc, FA::auf_dldate},
    {K::User, "curuser", "Bearbeiter"},
    {K::Doc, FA::auf_cbem, "bemerkung"},
    {K::Done},
    {K::Doc, FA::auf_nid, "interne_aufid"},
    {K::Doc, FA::auf_nadrid, "interne_adrid"},
    {K::Doc, FA::auf_nbearb, "intern_nuser"},
    {K::Doc, FA::auf_labruf, "intern_abruf"},
    {K::Doc, FA::auf_lfix, "intern_lfix"},
    {K::Doc, FA::auf_nadrid3, "interne_adrid2"},
};

// The two values use When::Price with no new caption, so they keep their field names even when
// "Neue Bezeichnungen für Wert" is on. That differs from views that use K::Value for the same
// fields.
constexpr Column kCases[] = {
    {K::Colour},
    {K::Attachment},
    {K::Markers},
    {K::Doc, FA::auf_cfaufnr, "Nr"},
    {K::Address, FD::adr_cmatch, "Kunde"},
    {K::Doc, FA::auf_cansprech},
    {K::Address, FD::adr_cplz, "plz"},
    {K::Address, FD::adr_cort, "ort"},
    {K::Address, FD::adr_cland, "land"},
    {K::Doc, FA::auf_dldate},
    {K::Doc, FA::auf_cbetreff},
    {K::Doc, FA::auf_ckonr},
    {K::Doc, FA::auf_nwertv, "", When::Price},
    {K::Doc, FA::auf_nrestwert, "", When::Price},
    {K::Doc, FA::auf_deing, "Datum"},
    {K::User, "curuser", "Bearbeiter"},
    {K::User, "curUser5", "Bearbeiter2"},
    {K::User, "curuser2", "Erfasser"},
    {K::Doc, FA::auf_cbem, "bemerkung"},
    {K::Site},
    {K::DoneCase},
    {.kind = K::Run, .run = kLinks},
    {K::Doc, FA::auf_ncolor, "intern_color"},
    {K::FreeFields},
};

// DeliveryCustomer reads from the alias "adresse2", which only deliveryNotes() joins. The table
// must therefore be run through that method and not handed to columns() directly.
constexpr Column kDeliveryNotes[] = {
    {K::Colour},
    {K::Attachment},
    {K::Doc, FA::auf_lfrei, "p1"},
    {K::Extra, FZ::afz_lversendet, "p2"},
    {K::Markers},
    {.kind = K::Run, .run = kHead},
    {K::Value, FA::auf_nwertv, "Nettowert"},
    {K::Value, FA::auf_nrestwert, "Nettorestwert"},
    {K::Doc, FA::auf_deing, "Datum"},
    {K::Doc, FA::auf_cprojnr},
    {K::User, "curuser", "Bearbeiter"},
    {K::User, "curUser5", "Bearbeiter2"},
    {K::DeliveryAddress},
    {K::User, "curuser2", "Erfasser"},
    {K::Doc, FA::auf_ckostenstelle},
    {K::Doc, FA::auf_cbem, "bemerkung"},
    {K::Site},
    {K::DoneCase},
    {.kind = K::Run, .run = kLinks},
    {K::Doc, FA::auf_mbem, "intern_mbem"},
    {K::Address, FD::adr_lintern},
    {K::Doc, FA::auf_ncolor, "intern_color"},
    {K::Address, FD::adr_cland},
    {K::Address, FD::adr_cbland, "Bundesland"},
    {K::DeliveryCustomer},
    {K::Doc, FA::auf_cvorgang, "vorgang"},
    {K::FreeFields},
    {K::Doc, FA::auf_dldate},
};

// No value and no "intern_erledigt" column is produced here, whatever rights or options are set.
constexpr Column kPackingSlips[] = {
    {K::Colour},
    {.kind = K::Run, .run = kHead},
    {K::Doc, FA::auf_deing, "Datum"},
    {K::Doc, FA::auf_cprojnr},
    {K::User, "curuser", "Bearbeiter"},
    {K::User, "curUser5", "Bearbeiter2"},
    {K::User, "curuser2", "Erfasser"},
    {K::Doc, FA::auf_cbem, "bemerkung"},
    {.kind = K::Run, .run = kLinks},
    {K::Doc, FA::auf_ncolor, "intern_color"},
    {K::Address, FD::adr_cland},
};

// Both values depend on the price right alone and keep their field names. The second handler,
// curUser5, is left out although its join is present in the query.
constexpr Column kCoatingNotes[] = {
    {K::Colour},
    {.kind = K::Run, .run = kHead},
    {K::Doc, FA::auf_deing, "Datum"},
    {K::Doc, FA::auf_dldate},
    {K::Doc, FA::auf_nwertv, "", When::Price},
    {K::Doc, FA::auf_nrestwert, "", When::Price},
    {K::User, "curuser", "Bearbeiter"},
    {K::User, "curuser2", "Erfasser"},
    {K::Site},
    {K::Done},
    {.kind = K::Run, .run = kLinks},
    {K::Doc, FA::auf_ncolor, "intern_color"},
    {K::Doc, FA::auf_lprod, "intern_lprod"},
};

// InvoiceValues and InvoiceKind need what invoices() prepares: the sign, net and gross terms and
// the "cur_ausdrucke" join. The When::Price on InvoiceValues is the only price check for those
// columns, as invoiceValues() makes none itself.
constexpr Column kInvoices[] = {
    {K::Colour},
    {K::Attachment},
    {K::Doc, FA::auf_lsperre, "p3"},
    {K::Doc, FA::auf_lber, "P2"},
    {K::InvoiceMail},
    {K::Markers},
    {K::Doc, FA::auf_csparte, "Sparte"},
    {.kind = K::Run, .run = kHead},
    {.kind = K::InvoiceValues, .when = When::Price},
    {K::Doc, FA::auf_deing, "Datum"},
    {K::Doc, FA::auf_ckostenstelle},
    {K::Doc, FA::auf_dbudat},
    {K::User, "curuser", "Bearbeiter"},
    {K::User, "curUser5", "Bearbeiter2"},
    {K::Doc, FA::auf_cprojnr},
    {K::InvoiceKind},
    {K::Address, FD::adr_cdeb},
    {K::Address, FD::adr_crgmail},
    {K::Address, FD::adr_crgmail2},
    {K::Doc, FA::auf_cbem, "bemerkung"},
    {K::Site},
    {K::Done},
    {K::Address, FD::adr_cland},
    {K::Address, FD::adr_cbland, "Bundesland"},
    {K::Extra, FZ::afz_neigenwert, "", When::OwnValue},
    {.kind = K::Run, .run = kDocLinks},
    {K::Doc, FA::auf_ncolor, "intern_color"},
    {K::User, "curuser2", "Erfasser"},
    {K::Doc, FA::auf_cvorgang, "vorgang"},
    {K::Doc, FA::auf_cansprech},
    {K::Doc, FA::auf_cansprech2},
};

// auf_dldate appears twice, once captioned as the next run and once under its own name.
// "intern_erledigt" is taken directly from auf_lber here, without the OR of several flags that the
// Done steps build.
constexpr Column kTemplates[] = {
    {.kind = K::Run, .run = kHead},
    {K::Value, FA::auf_nwertv, "Nettowert"},
    {K::Doc, FA::auf_deing, "Datum"},
    {K::Doc, FA::auf_drdate, "zuletzt_ausgeführt"},
    {K::Doc, FA::auf_dldate, "nächste_ausführung"},
    {K::User, "curuser", "Bearbeiter"},
    {K::Doc, FA::auf_lber, "intern_erledigt"},
    {K::Doc, FA::auf_nid, "interne_aufid"},
    {K::Doc, FA::auf_nadrid, "interne_adrid"},
    {K::Doc, FA::auf_dldate},
    {K::Doc, FA::auf_nbearb, "intern_nuser"},
    {K::Doc, FA::auf_nadrid3, "interne_adrid2"},
    {K::Address, FD::adr_cland},
    {K::Address, FD::adr_cbland, "Bundesland"},
};

// The alias curUser4 is not among the common joins; projects() adds it before this table is run.
// curuser3, the last editor, is joined for all views but shown only here.
constexpr Column kProjects[] = {
    {K::Doc, FA::auf_cfaufnr, "Nr"},
    {K::Address, FD::adr_cmatch, "Kunde"},
    {K::Doc, FA::auf_cbetreff},
    {K::Doc, FA::auf_dadatum, "Angebotsabgabe"},
    {K::Doc, FA::auf_deing, "Auftragserteilung"},
    {K::Doc, FA::auf_dfert, "Produktionsbeginn"},
    {K::Doc, FA::auf_drdate, "Fertigstellung"},
    {K::Doc, FA::auf_dldate},
    {K::User, "curuser", "Projektleiter"},
    {K::User, "curUser4", "Werker"},
    {K::User, "curuser2", "Erfasser"},
    {K::User, "curuser3", "letzter_bearbeiter"},
    {K::Doc, FA::auf_lber, "intern_erledigt"},
    {K::Doc, FA::auf_nid, "interne_aufid"},
    {K::Doc, FA::auf_nadrid, "interne_adrid"},
    {K::Doc, FA::auf_nbearb, "intern_nuser"},
};

// The first two entries read the position's extension, so complaints() has to join both the
// positions and "adtzusatz" before running this table.
constexpr Column kComplaints[] = {
    {K::PositionExtra, F::adtzusatz::adz_l8d1bis5, "P1"},
    {K::PositionExtra, F::adtzusatz::adz_l8d6bis8, "P2"},
    {K::Address, FD::adr_cmatch, "kunde"},
    {K::Doc, FA::auf_cfaufnr, "Nr"},
    {K::Position, FP::adt_npos, "Pos"},
    {K::Position, FP::adt_cprodukt, "Produkt"},
    {K::Position, FP::adt_nmenge, "Bestellmenge"},
    {K::Position, FP::adt_nmenge3, "Reklamiert"},
    {K::Position, FP::adt_nid, "interne_adtid"},
    {K::Doc, FA::auf_nid, "interne_aufid"},
};

// Builds one list query for one request. run() adds the joins, collects optional data, adds the
// conditions and then lets the type code pick a column table, which columns() and column() turn
// into query columns. Everything lands in the ListQuery, while CaseState carries back the year
// text and whether the base filter is replaced. The object keeps per-request state such as free
// field labels and invoice terms, so it is meant for a single run().
class Sales {
public:
    // Query, request and state are kept by reference and have to outlive the object; the type code
    // is copied for the many comparisons on it.
    Sales(ListQuery& q, const ListRequest& r, CaseState& s) : q_(q), r_(r), s_(s), type_(r.typeCode) {}

    // The order matters. Follow-ups and free fields have to be prepared before the switch, because
    // their column steps look only at what is already there: followUpColumn() tests for the alias
    // and freeFields() walks the collected labels. Run later, both columns would silently be
    // absent.
    void run() {
        commonJoins();
        if (r_.on(QStringLiteral("WiedervorlagenInHauptansicht")) && isOneOf(type_, {10, 11}))
            followUps();
        readFreeFields();
        conditions();
        switch (type_) {
        case 9: columns(kInquiries); break;
        case 10: offers(); break;
        // With view2 equal to 2 the list has one row per position instead of one per order. The
        // production orders below switch in the same way.
        case 11: r_.view2 == 2 ? orderPositions() : orders(); break;
        case 2011: r_.view2 == 2 ? productionPositions() : columns(kProductionOrders); break;
        case 666: columns(kBurnOrders); break;
        case 1111: columns(kCases); break;
        case 14: deliveryNotes(); break;
        case 1414: columns(kPackingSlips); break;
        case 114: columns(kCoatingNotes); break;
        // Three codes share one block. Credit notes, 51, get their negative sign per row from
        // auf_nstatus and not from the type code, so mixed lists come out right too.
        case 13: case 9013: case 51: invoices(); break;
        case 53: columns(kTemplates); break;
        case 777: case 778: case 779: case -777: projects(); break;
        case -9011: complaints(); break;
        default: columns(kCommon); break;
        }
    }

private:
    // --- column helpers ---------------------------------------------------------------------
    void a(const QString& field, const QString& name = {}) { q_.field(A, field, name); }
    void ad(const QString& field, const QString& name = {}) { q_.field(AD, field, name); }
    // Joins the extension before naming a field of it, so the caller need not know whether an
    // earlier column has done so.
    void z(const QString& field, const QString& name = {}) { zusatz(); q_.field(Z, field, name); }
    void p(const QString& field, const QString& name = {}) { q_.field(P, field, name); }
    // The alias must already be joined to the person table, either by salesCommonJoins() or by the
    // view.
    void user(const QString& alias, const QString& name) { q_.field(alias, F::person::per_cname, name); }
    void logical(const QString& name, const QString& expr) { q_.column(name, sql(expr), ColumnKind::Logical); }
    // "intern_erledigt": any of the terms is true.
    void done(std::initializer_list<QString> refs) {
        // The terms are put in one pair of parentheses, as in (a OR b OR c), so the expression
        // stays a unit wherever it is placed in the query.
        QStringList parts(refs.begin(), refs.end());
        logical(QStringLiteral("intern_erledigt"), u'(' + parts.join(QStringLiteral(" OR ")) + u')');
    }
    QString ra(const QString& f) const { return q_.ref(A, f); }
    QString rp(const QString& f) const { return q_.ref(P, f); }
    void notEmpty(const QString& name, const QString& ref) { logical(name, q_.notEmptyText(ref)); }
    void constFalse(const QString& name) { logical(name, q_.boolLiteral(false)); }
    // Produces a text column under the field's own name. "Ja  " is padded to the four characters
    // of "Nein", so both values have equal width. A condition that evaluates to null is not true
    // in SQL and falls to the ELSE branch, giving "Nein".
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
        // Without the price right no column is added at all, rather than an empty one. An empty
        // name leaves the field's own name in place.
        if (price())
            a(field, newCaptions() ? newCaption : QString());
    }

    // The column "f" holds the constant "_" in all rows and exists only when the setting is
    // exactly "0".
    void colour() {
        if (r_.setting(QStringLiteral("auftragsfarben")) == QStringLiteral("0"))
            q_.column(QStringLiteral("f"), textValue(q_, QStringLiteral("_")), ColumnKind::Text);
    }
    void site() { salesSiteColumn(q_, r_); }
    // Up to six user-defined markers, switched on per type code. For offers, type 10, the setting
    // "x3_10_sichtbar" with value "T" adds auf_lf3 under the name "x3"; other values, and an empty
    // one, leave the marker out.
    void markers() {
        for (int n = 1; n <= 6; ++n)
            if (r_.setting(QStringLiteral("x%1_%2_sichtbar").arg(n).arg(type_), QString()) == QStringLiteral("T"))
                a(QStringLiteral("auf_lf%1").arg(n), QStringLiteral("x%1").arg(n));
    }
    // Adds nothing when readFreeFields() returned early, since the list is then empty. The label
    // from the database becomes the column name.
    void freeFields() {
        for (const auto& [field, label] : freeFields_)
            z(field, label);
    }
    void attachment() { notEmpty(QStringLiteral("p5"), ra(F::auftrag::auf_manhang)); }
    void din() {
        if (r_.on(QStringLiteral("toblin_din"))) {
            // The next line refers to the extension through ref() and not through z(), so the join
            // has to be made explicitly here.
            zusatz();
            notEmpty(QStringLiteral("p18"), q_.ref(Z, F::auftragzusatz::afz_cdin));
        }
    }
    void followUpColumn() {
        // Testing for the alias ties this step to followUps() itself, not to the option that
        // triggers it, so the column can never name a join that was not made.
        if (q_.hasAlias(QStringLiteral("curwiedervorlage")))
            q_.column(QStringLiteral("Wiedervorlage"), sql(QStringLiteral("\"curwiedervorlage\".\"wvl\"")), ColumnKind::DateTime);
    }

    // --- joins and conditions --------------------------------------------------------------
    void commonJoins() { salesCommonJoins(q_); }
    void userJoin(const QString& alias, const QString& field) { salesUserJoin(q_, alias, field); }
    // Can be called as often as needed: the alias check makes the second and later calls do
    // nothing, so a view may join up front while its columns still ask for the extension
    // themselves.
    void zusatz() {
        if (!q_.hasAlias(Z))
            q_.join(false, Z, Z, sql(ra(F::auftrag::auf_nid) + db::sqlText(u" = \"auftragzusatz\".{}", F::auftragzusatz::afz_naufid)));
    }
    // Three kinds of placeholder work together: {} takes schema names, %1 the boolean literal, and
    // ? the bound current time. With tasks due yesterday, tomorrow and next week, the past one is
    // filtered out and MIN yields tomorrow. Grouping by document gives at most one row per
    // document, so the join does not multiply list rows. Tasks without a positive document id are
    // ignored.
    void followUps() {
        // The earliest coming follow-up (task kind 101) of each document.
        q_.with(QStringLiteral("curwiedervorlage"),
                sql(db::sqlText(u"SELECT {} AS \"wvl_naufid\", MIN({}) AS \"wvl\" FROM {} "
                                u"WHERE {} = 101 AND {} > ? AND {} > 0 AND \"row_deleted\" = %1 GROUP BY {}",
                                F::aufgaben::auf_naufid, F::aufgaben::auf_tnotify, F::aufgaben::kTable, F::aufgaben::auf_ntyp,
                                F::aufgaben::auf_tnotify, F::aufgaben::auf_naufid, F::aufgaben::auf_naufid)
                        .arg(q_.boolLiteral(false)),
                    {QDateTime::currentDateTime()}));
        q_.joinLookup(false, QStringLiteral("curwiedervorlage"),
                      sql(QStringLiteral("\"curwiedervorlage\".\"wvl_naufid\" = ") + ra(F::auftrag::auf_nid)));
    }
    // The captions of the free fields are stored in the extension table itself: the row whose
    // afz_naufid is -1 holds, in each afz_cfeld column, the label for that column. This method
    // collects field and label pairs for freeFields() to use later.
    void readFreeFields() {
        // Option box 5 has two meanings that never meet: free fields for the types listed here,
        // and invoices together with credit notes in conditions(). Here std::abs lets the negative
        // forms of the codes count as well. Without a database handle there are no labels to read.
        if (!(r_.box[5] && isOneOf(std::abs(type_), {9, 10, 11, 14, 1111})) || !r_.db)
            return;
        const db::TableMeta* t = schema::Registry::instance().table(Z);
        QStringList fields;
        for (const db::FieldMeta& f : t->fields)
            if (f.name.startsWith(QStringLiteral("afz_cfeld")))
                fields << f.name;
        // The select list is built from `fields` in the same order, which is what allows the loop
        // below to pair result column i with fields[i].
        QStringList quoted;
        for (const QString& f : fields)
            quoted << db::Database::quote(f);
        QSqlQuery row = r_.db->exec(db::sqlText(u"SELECT %1 FROM {} WHERE {} = -1 AND \"row_deleted\" = ?", F::auftragzusatz::kTable,
                                                F::auftragzusatz::afz_naufid)
                                        .arg(quoted.join(QStringLiteral(", "))),
                                    {false});
        // With no label row present, the list is simply shown without free fields.
        if (!row.next())
            return;
        for (int i = 0; i < fields.size(); ++i) {
            // A field whose label is empty after cleaning is treated as not in use and gets no
            // column.
            const QString label = sanitizedLabel(row.value(i).toString(), {}, false);
            if (!label.isEmpty())
                freeFields_.emplace_back(fields[i], label);
        }
    }
    // The filters are independent and add up: year, address and handler can all restrict the same
    // list.
    void conditions() {
        // Invoices with their credit notes (option box 5) replace the node's condition.
        if (r_.box[5] && (type_ == 13 || type_ == 9013)) {
            // Set because the condition below chooses the status values itself. A base filter that
            // admits only one status would take the other kind out again.
            s_.replacesBaseFilter = true;
            Sql c = sql(QStringLiteral("%1 IN (13, 51) AND ").arg(ra(F::auftrag::auf_nstatus)));
            // The same pair of statuses is split by auf_lauel: type 13 takes the rows where it is
            // false, type 9013 those where it is true.
            append(c, type_ == 13 ? q_.isFalse(ra(F::auftrag::auf_lauel)) : q_.isTrue(ra(F::auftrag::auf_lauel)));
            q_.where(c);
        }
        // Box 1 switches the year filter off. Type 9013 is not in this list, so its rows are not
        // limited by year here.
        if (r_.on(QStringLiteral("jahre")) && !r_.box[1] && isOneOf(type_, {9, 10, 11, 13, 14, 114, 51, 1111, 2011})) {
            const int year = r_.date.year();
            s_.yearText = QString::number(year);
            // A half-open range: for a request date in May 2024 it runs from 1 January 2024 up to,
            // but not including, 1 January 2025. Entries late on 31 December stay in even if the
            // field carries a time. The year comes from the request date, not from the clock.
            q_.where(sql(QStringLiteral("%1 >= ? AND %1 < ?").arg(ra(F::auftrag::auf_deing)),
                         {QDate(year, 1, 1), QDate(year + 1, 1, 1)}));
        }
        // A negative subtype carries an address id: -4711 limits the list to documents with
        // auf_nadrid 4711. Box 3 lifts this restriction.
        if (r_.pickerSubtype < 0 && !r_.box[3])
            q_.where(sql(ra(F::auftrag::auf_nadrid) + QStringLiteral(" = ?"), {std::abs(r_.pickerSubtype)}));
        // Limits the list to the user's own documents. Only the first handler, auf_nbearb, counts;
        // documents where the user is merely the second one, auf_nbearb2, are not shown.
        if (r_.box[4] && isOneOf(type_, {9, 10, 11, 13, 14, 51, 1111, 2011}))
            q_.where(sql(ra(F::auftrag::auf_nbearb) + QStringLiteral(" = ?"), {r_.userId}));
    }

    // --- the views -----------------------------------------------------------------------------
    void columns(std::span<const Column> table) {
        // Entries are added in table order. A K::Run entry comes back here through column(), so
        // the conditions inside a nested run are checked one by one as well.
        for (const Column& c : table)
            if (applies(c.when))
                column(c);
    }
    bool applies(When when) const {
        switch (when) {
        case When::Always: return true;
        case When::Price: return price();
        // Matches the start of the firm name regardless of case, so additions after the name do
        // not matter.
        case When::Toblin: return r_.firm.startsWith(QStringLiteral("toblin"), Qt::CaseInsensitive);
        // The right to see post-costing is not enough by itself; the figures also stay hidden from
        // users without the price right.
        case When::PostCosting: return r_.postCostingRight && price();
        case When::PrintedDone: return r_.on(QStringLiteral("fertigaufdruckt"));
        case When::PartlyDone: return r_.on(QStringLiteral("Teilfertige Arbeiten nach erledigt"));
        case When::OwnValue: return r_.on(QStringLiteral("eigenwert_display"));
        // Orders and Production are complements and separate the two uses of the shared position
        // table: type 11 takes the first, type 2011 the second.
        case When::Orders: return type_ == 11;
        case When::OrdersPriced: return type_ == 11 && price();
        case When::Production: return type_ != 11;
        }
        return false;
    }
    // The switch has no default, so compilers that warn about unhandled enumerators will point
    // here when a new kind is added to K.
    void column(const Column& c) {
        // Entries without a field carry a null pointer, which fromUtf8 turns into a null string;
        // their steps do not read it.
        const QString field = QString::fromUtf8(c.field);
        // Some captions contain umlauts, so the table literals have to be UTF-8 encoded for this
        // conversion to be right.
        const QString name = QString::fromUtf8(c.name);
        switch (c.kind) {
        case K::Doc: a(field, name); break;
        case K::Address: ad(field, name); break;
        case K::Extra: z(field, name); break;
        case K::Position: p(field, name); break;
        case K::User: user(field, name); break;
        case K::Value: value(field, name); break;
        case K::YesNo: jaNein(field); break;
        case K::NoValue: constFalse(name); break;
        case K::PositionExtra: q_.field(QStringLiteral("adtzusatz"), field, name); break;
        case K::Run: columns(c.run); break;
        case K::Colour: colour(); break;
        case K::Attachment: attachment(); break;
        case K::Markers: markers(); break;
        case K::Din: din(); break;
        case K::Site: site(); break;
        case K::FreeFields: freeFields(); break;
        case K::FollowUp: followUpColumn(); break;
        // Uses the "auftragsarten" join that salesCommonJoins() adds for all views.
        case K::Kind: q_.field(QStringLiteral("auftragsarten"), F::auftragsarten::aau_ctext); break;
        case K::Priority: priority(); break;
        case K::DeliveryAddress:
            // auf_mans can hold a whole address block; the list shows its first line only.
            q_.column(QStringLiteral("Lieferadresse"), sql(q_.firstLine(ra(F::auftrag::auf_mans))), ColumnKind::Text);
            break;
        case K::DeliveryCustomer: q_.field(QStringLiteral("adresse2"), F::adresse::adr_ckdkund); break;
        case K::DeliveryDate: deliveryDate(); break;
        // On invoices p1 tells whether the address has an entry in adr_crgmail, not whether
        // something was sent.
        case K::InvoiceMail: notEmpty(QStringLiteral("p1"), q_.ref(AD, F::adresse::adr_crgmail)); break;
        case K::InvoiceValues: invoiceValues(); break;
        case K::InvoiceKind:
            q_.column(QStringLiteral("Rechnungsart"), sql(QStringLiteral("\"cur_ausdrucke\".\"text\"")), ColumnKind::Text);
            break;
        case K::Done: done({ra(FA::auf_lber), ra(FA::auf_lstorno)}); break;
        case K::DoneOffer: done({ra(FA::auf_lber), ra(FA::auf_lohne), ra(FA::auf_lrev)}); break;
        case K::DoneOrder: done({ra(FA::auf_lber), ra(FA::auf_lstorno), ra(FA::auf_lrev)}); break;
        case K::DoneCase: done({ra(FA::auf_lber), ra(FA::auf_lstorno), ra(FA::auf_lohne)}); break;
        // The only variant that looks at the position too: a cancelled position counts as done
        // while the order itself is still open.
        case K::PositionDone: done({ra(FA::auf_lber), ra(FA::auf_lstorno), rp(FP::adt_lstorno), ra(FA::auf_lrev)}); break;
        }
    }
    // With the option on, the priority is a name looked up through the extension's afz_npriid;
    // otherwise it is the plain auf_nprio of the document. The two cases give columns with
    // different names.
    void priority() {
        if (r_.on(QStringLiteral("ueberarbprio"))) {
            // Must come before the join below, whose condition refers to the extension.
            zusatz();
            q_.join(false, QStringLiteral("prioritäten"), {},
                    sql(q_.ref(Z, F::auftragzusatz::afz_npriid) + db::sqlText(u" = \"prioritäten\".{}", F::prioritaeten::pri_nid)));
            q_.field(QStringLiteral("prioritäten"), F::prioritaeten::pri_ctext, QStringLiteral("Priorität"));
        } else {
            a(F::auftrag::auf_nprio);
        }
    }

    void notProduction() { q_.where(q_.isFalse(ra(F::auftrag::auf_lprod))); }
    // Turns the list into one row per position: an order with three positions yields three rows,
    // with the document's columns repeated in each.
    void positionsJoin() {
        q_.join(true, P, P, sql(ra(F::auftrag::auf_nid) + db::sqlText(u" = \"auftragdetail\".{}", F::auftragdetail::adt_naufid)));
    }
    // The position's own date wins if it is later than the empty-date literal; otherwise the
    // document's date is shown. A null position date makes the comparison null and so also falls
    // back to the document. For example, an order due 10 June with a position dated 3 June shows 3
    // June for that position.
    void deliveryDate() {
        q_.column(QStringLiteral("Liefertermin"),
                  sql(QStringLiteral("CASE WHEN %1 > %2 THEN %1 ELSE %3 END")
                          .arg(rp(F::auftragdetail::adt_dldate), q_.emptyDateLiteral(), ra(F::auftrag::auf_dldate))),
                  ColumnKind::Date);
    }

    void offers() {
        zusatz();
        columns(kOffers);
    }
    void orders() {
        zusatz();
        // Production orders carry the flag auf_lprod and are kept out here; type 2011 lists them
        // with its own tables.
        notProduction();
        columns(kOrders);
    }
    void orderPositions() {
        positionsJoin();
        notProduction();
        columns(kPositions);
    }
    // Runs the same table as orderPositions(). The type code makes the difference in applies(),
    // and no condition on auf_lprod is added here.
    void productionPositions() {
        positionsJoin();
        columns(kPositions);
    }
    void deliveryNotes() {
        // The extension has to be joined first, because the delivery address is found through its
        // afz_nliefer. That address needs the separate alias "adresse2", as "adresse" already
        // stands for the customer.
        zusatz();
        q_.join(false, AD, QStringLiteral("adresse2"),
                sql(q_.ref(Z, F::auftragzusatz::afz_nliefer) + db::sqlText(u" = \"adresse2\".{}", F::adresse::adr_nid)));
        columns(kDeliveryNotes);
    }

    // Prepares the joins and the three value terms before running the table; invoiceValues() is
    // reached from columns() and would find empty strings if the order were changed.
    void invoices() {
        // Needed by invoiceKinds(), whose join condition reads afz_nrgtyp2 from the extension.
        zusatz();
        q_.join(false, QStringLiteral("umsatzsteuer"), {},
                sql(ra(F::auftrag::auf_nust) + db::sqlText(u" = \"umsatzsteuer\".{}", F::umsatzsteuer::ums_nid)));
        invoiceKinds();
        sign_ = QStringLiteral("(CASE WHEN %1 = 51 THEN -1 ELSE 1 END)").arg(ra(F::auftrag::auf_nstatus));
        // With "ar_kumuliert" on, the net is auf_nwert as stored; otherwise auf_nabsrg is
        // subtracted. With 1000 and 400 that gives 1000 or 600. The difference is in parentheses
        // because it is later multiplied by the tax factor and by the sign.
        net_ = r_.on(QStringLiteral("ar_kumuliert"))
                   ? ra(F::auftrag::auf_nwert)
                   : QStringLiteral("(%1 - %2)").arg(ra(F::auftrag::auf_nwert), ra(F::auftrag::auf_nabsrg));
        // The tax rate is a percentage: a net of 600 at 19 gives 600 * 119 / 100 = 714.00. A
        // missing rate counts as 0, so gross then equals net rounded to two places instead of
        // becoming null.
        gross_ = QStringLiteral("ROUND(%1 * (100 + COALESCE(%2, 0)) / 100, 2)")
                     .arg(net_, q_.ref(QStringLiteral("umsatzsteuer"), F::umsatzsteuer::ums_nsatz));
        columns(kInvoices);
    }
    // The invoice values, negative for credit notes.
    void invoiceValues() {
        // The sign is applied to the finished term, after rounding, so a credit note shows exactly
        // the negative of the same invoice amount, such as -714.00.
        auto signedValue = [&](const QString& name, const QString& expr) {
            q_.column(name, sql(sign_ + QStringLiteral(" * ") + expr), ColumnKind::Number);
        };
        // The two branches differ in more than captions: auf_nwertv is added only under the old
        // names.
        if (newCaptions()) {
            signedValue(QStringLiteral("Nettowert"), net_);
            signedValue(QStringLiteral("Bruttowert"), gross_);
            signedValue(QStringLiteral("Nettorestwert"), ra(F::auftrag::auf_nrestwert));
        } else {
            signedValue(QStringLiteral("rechnungssumme"), net_);
            signedValue(QStringLiteral("Rechnungssumme_brutto"), gross_);
            signedValue(F::auftrag::auf_nwertv, ra(F::auftrag::auf_nwertv));
            signedValue(F::auftrag::auf_nrestwert, ra(F::auftrag::auf_nrestwert));
        }
    }

    // The invoice kind names: "Rechnung" for an invoice, "Gutschrift" for a credit note, unless
    // the print definitions name the kind (they are not read here: none are installed yet).
    void invoiceKinds() {
        // The first SELECT fixes the column names of the whole union. It supplies the invoice name
        // for status2 0 only, so an invoice with another auf_nrgtyp finds no name in this table.
        Sql body = sql(QStringLiteral("SELECT 13 AS \"status\", 0 AS \"status2\", 0 AS \"status3\", "));
        append(body, textValue(q_, QStringLiteral("Rechnung")));
        body.text += QStringLiteral(" AS \"text\"");
        // Credit notes get a row for each auf_nrgtyp from 0 to 5, all with the same text. No
        // combination of keys occurs twice, so the lookup cannot duplicate an invoice row.
        for (int k = 0; k <= 5; ++k) {
            body.text += QStringLiteral(" UNION ALL SELECT 51, %1, 0, ").arg(k);
            append(body, textValue(q_, QStringLiteral("Gutschrift")));
        }
        q_.with(QStringLiteral("cur_ausdrucke"), body);
        // Matches on three keys. COALESCE lets a document without a value in afz_nrgtyp2 match the
        // rows with status3 0; without it the comparison with null would never succeed.
        q_.joinLookup(false, QStringLiteral("cur_ausdrucke"),
                      sql(QStringLiteral("\"cur_ausdrucke\".\"status2\" = %1 AND \"cur_ausdrucke\".\"status\" = %2 "
                                         "AND \"cur_ausdrucke\".\"status3\" = COALESCE(%3, 0)")
                              .arg(ra(F::auftrag::auf_nrgtyp), ra(F::auftrag::auf_nstatus),
                                   q_.ref(Z, F::auftragzusatz::afz_nrgtyp2))));
    }

    void projects() {
        // Adds the fifth user alias, which only this view's table refers to.
        userJoin(QStringLiteral("curUser4"), F::auftrag::auf_nwerker);
        columns(kProjects);
    }

    // Order positions of the year whose position number holds an "R": complaints.
    void complaints() {
        // The condition at the end sets status and year itself, so the base filter is replaced and
        // not combined with it.
        s_.replacesBaseFilter = true;
        positionsJoin();
        // Relies on the positions joined just before, since it links by the position id.
        q_.join(true, QStringLiteral("adtzusatz"), {},
                sql(rp(F::auftragdetail::adt_nid) + db::sqlText(u" = \"adtzusatz\".{}", F::adtzusatz::adz_nadtid)));
        columns(kComplaints);
        const int year = r_.date.year();
        // The year limit applies here regardless of the "jahre" option and of box 1. The position
        // number is cast to text and upper-cased before the comparison, so both "12R" and "12r"
        // match while "12" does not.
        q_.where(sql(QStringLiteral("%1 = 11 AND %2 >= ? AND %2 < ? AND upper(CAST(%3 AS text)) LIKE ?")
                         .arg(ra(F::auftrag::auf_nstatus), ra(F::auftrag::auf_deing), rp(F::auftragdetail::adt_npos)),
                     {QDate(year, 1, 1), QDate(year + 1, 1, 1), QStringLiteral("%R%")}));
    }

    ListQuery& q_;
    const ListRequest& r_;
    CaseState& s_;
    int type_;
    // Pairs of extension field and caption, in the order the registry lists the fields; filled by
    // readFreeFields() only.
    std::vector<std::pair<QString, QString>> freeFields_;
    // SQL fragments, not values. They stay empty for all views except the invoices.
    QString sign_, net_, gross_;  // the invoice value terms
};

}  // namespace

// These joins are added whatever the view, so the column tables can use the customer, four user
// names and the document kind without preparation. curUser4 is missing here, as projects() adds
// it.
void salesCommonJoins(ListQuery& q) {
    q.join(false, AD, AD, sql(q.ref(A, F::auftrag::auf_nadrid) + db::sqlText(u" = \"adresse\".{}", F::adresse::adr_nid)));
    // The aliases are tied to the column tables by their exact spelling, including the capital in
    // curUser5: curuser is the handler, curuser2 the creator, curuser3 the last editor and
    // curUser5 the second handler.
    salesUserJoin(q, QStringLiteral("curuser"), F::auftrag::auf_nbearb);
    salesUserJoin(q, QStringLiteral("curuser2"), F::auftrag::auf_nerstuser);
    salesUserJoin(q, QStringLiteral("curuser3"), F::auftrag::auf_nuser);
    salesUserJoin(q, QStringLiteral("curUser5"), F::auftrag::auf_nbearb2);
    q.join(false, QStringLiteral("auftragsarten"), {},
           sql(q.ref(A, F::auftrag::auf_naauid) + db::sqlText(u" = \"auftragsarten\".{}", F::auftragsarten::aau_nid)));
}

// The person table is joined several times in one query, so each use needs an alias of its own.
// `field` is the column of the document that holds the person's id.
void salesUserJoin(ListQuery& q, const QString& alias, const QString& field) {
    q.join(false, QStringLiteral("person"), alias,
           sql(q.ref(A, field) + QStringLiteral(" = ") + db::Database::quote(alias) + db::sqlText(u".{}", F::person::per_nid)));
}

void salesSiteColumn(ListQuery& q, const ListRequest& r) {
    // The column is added only when the setting is exactly "0"; other values suppress it.
    if (r.setting(QStringLiteral("Bauvorhaben")) != QStringLiteral("0"))
        return;
    // The caption comes from the schema registry, with a fixed text in case it has none, so the
    // column never ends up without a name.
    QString caption = schema::Registry::instance().caption(A, F::auftrag::auf_cbv);
    if (caption.isEmpty())
        caption = QStringLiteral("Bauvorhaben");
    q.column(caption, sql(q.firstLine(q.ref(A, F::auftrag::auf_cbv))), ColumnKind::Text);
}

// Accounting gets the first look at the request. If it returns true, the sales steps are skipped
// entirely; otherwise a temporary Sales object fills the query and is gone when the call ends,
// which its references to the arguments allow.
void salesCase(ListQuery& query, const ListRequest& request, CaseState& state) {
    if (accountingCase(query, request, state))
        return;
    Sales(query, request, state).run();
}

}  // namespace mivo::navigator::lists
