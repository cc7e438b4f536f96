// A template mail to 1,000 recipients (MIVO_BENCH_ADDRESSES): each merged, written as a MIME
// message and sent over one SMTP connection to the loopback server (aiosmtpd), then the run
// logged as 1,000 activities with their reminders and the addresses' last contact, in one
// transaction through the commit pipeline. Against libcurl sending the same messages, prepared
// before the timing, over one connection, and the same rows as bare prepared inserts and one
// update in one transaction. SQLite always, PostgreSQL when the PG* variables name a server.
// Goal: at most 1.5x.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/HeadlessMessageService.h"
#include "office/mail/MailDienste.h"
#include "office/mail/Versandlauf.h"
#include "office/mail/Versandprotokoll.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/mail/EmlWriter.h"
#include "platform/os/LocalTimeZone.h"
#include "schema/Fields.h"
#include "schema/NewTenant.h"
#include "schema/Registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <stdexcept>

using namespace mivo;
namespace om = mivo::office::mail;
namespace T = mivo::fields::aufgaben;

namespace {

// Number of addresses, messages, tasks and reminders alike; pruefen expects exactly this many of
// each after every run.
const int kEmpfaenger = bench::sizeFromEnvironment("MIVO_BENCH_ADDRESSES", 1000);
constexpr int kUser = 7;

// Reads literals as UTF-8, which the umlauts in the names and in the mail text need.
QString s(const char* t) { return QString::fromUtf8(t); }

// The loopback SMTP server for the whole run; it files every message it takes.
struct Server {
    // Declared before the process, so the directory exists when its path is passed on and is
    // removed only after the process object is gone.
    QTemporaryDir ablage;
    QProcess p;
    int port = 0;
    // Starts the server script and waits for its first line of output, a JSON object naming the
    // SMTP port. Reading that line also ensures the server is up before anything is sent to it.
    Server() {
        p.start(QFile::exists(s("/usr/bin/python3")) ? s("/usr/bin/python3") : s("python3"), {s(MIVO_MAIL_SERVERS), ablage.path()});
        // Ten seconds to start the process, then twenty for its first output.
        if (!p.waitForStarted(10000) || !p.waitForReadyRead(20000))
            throw std::runtime_error("loopback SMTP server (python3-aiosmtpd) does not start");
        port = QJsonDocument::fromJson(p.readLine()).object()[s("smtp")].toInt();
    }
    // Closing its standard input tells the server to end. It gets five seconds for that and is
    // killed otherwise.
    ~Server() {
        p.closeWriteChannel();
        if (!p.waitForFinished(5000))
            p.kill();
    }
    // Without this, mails() would also count the messages of the side that ran before.
    void leeren() const {
        for (const QString& f : QDir(ablage.path()).entryList(QDir::Files))
            QFile::remove(QDir(ablage.path()).filePath(f));
    }
    int mails() const { return int(QDir(ablage.path()).entryList({s("*.eml")}, QDir::Files).size()); }
};
// One server for both sides and all engines, started by the first call.
Server& server() {
    static Server srv;
    return srv;
}

// The addresses in the database and the matching recipients in memory. Entry i of empfaenger
// belongs to address i + 1, and the bare side's ids rest on that.
class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_serienversand")) {
        db::Database& d = db();
        schema::createTenantSchema(d);
        d.setCatalog(&schema::Registry::instance());
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        QSqlQuery q(d.handle());
        q.prepare(s("INSERT INTO adresse (adr_nid, adr_cmatch, adr_cname) VALUES (?, ?, ?)"));
        for (int i = 1; i <= kEmpfaenger; ++i) {
            bench::execPrepared(q, {i, s("KUNDE%1").arg(i), s("Müller & Söhne %1").arg(i)});
            // One map per recipient: the mail address, the id of its address row, and the values
            // the template draws on. Recipient 1 has an amount of 1001.
            empfaenger << QVariantMap{{s("email"), s("kunde%1@example.com").arg(i)}, {s("interne_id"), i},
                                      {QString::fromLatin1(mivo::fields::adresse::adr_cname), s("Müller & Söhne %1").arg(i)}, {s("betrag"), 1000.0 + i}};
        }
        tx.commit();
    }
    db::Database& db() { return scratch_.db(); }
    // Puts tables and mail directory back to empty before either side runs. The bare side inserts
    // fixed ids from 1 upwards, which would collide with the rows of an earlier run.
    void zuruecksetzen() {
        for (const char* t : {"aufgaben", "auferinner", "histuser"})
            db().exec(s("DELETE FROM %1").arg(s(t)));
        server().leeren();
    }
    // Holds both sides to the same result: one task, one reminder and one filed message per
    // recipient. A side that skipped work would otherwise look faster than it is.
    void pruefen() {
        const auto zahl = [&](const char* t) { return db().scalar(s("SELECT COUNT(*) FROM %1").arg(s(t))).toInt(); };
        if (zahl("aufgaben") != kEmpfaenger || zahl("auferinner") != kEmpfaenger || server().mails() != kEmpfaenger)
            throw std::runtime_error("unexpected rows: tasks " + std::to_string(zahl("aufgaben")) + ", reminders " +
                                     std::to_string(zahl("auferinner")) + ", mails " + std::to_string(server().mails()));
    }
    QList<QVariantMap> empfaenger;

private:
    bench::ScratchDatabase scratch_;
};

// felder maps each placeholder in the text to a key of the recipient's map, so the keys here must
// match those the Tenant constructor writes.
om::Serienvorlage vorlage() {
    om::Serienvorlage v;
    v.betreff = s("Unser Angebot");
    v.text = s("<html><body><p>Sehr geehrte Damen und Herren der {Name},</p><p>Ihr Rahmen über {Betrag} EUR steht bereit.</p>"
               "<p>Mit freundlichen Grüßen<br>{Name}</p></body></html>");
    v.felder = {{s("Name"), QString::fromLatin1(mivo::fields::adresse::adr_cname)}, {s("Betrag"), s("betrag")}};
    return v;
}

// Read callback for libcurl. user points to the message and the offset reached so far; each call
// copies what fits and moves the offset on. A message of 10,000 bytes read through a 4,096-byte
// buffer goes out as 4096, 4096 and 1808 bytes, and the next call returns 0, which ends the
// upload.
size_t lesen(char* buf, size_t size, size_t n, void* user) {
    auto* q = static_cast<std::pair<const QByteArray*, qsizetype>*>(user);
    const qsizetype rest = q->first->size() - q->second;
    const qsizetype k = std::min<qsizetype>(rest, qsizetype(size * n));
    memcpy(buf, q->first->constData() + q->second, size_t(k));
    q->second += k;
    return size_t(k);
}

void BM_SerienversandAgainstEngine(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    db::Database& d = t.db();
    const db::TableMeta& meta = *schema::Registry::instance().table(s("aufgaben"));
    // Converts a value to the form the engine stores for a field of aufgaben, so the bare inserts
    // write the same representation as the commit pipeline.
    const auto st = [&](const char* feld, const db::Value& v) { return db::toStorage(d.engine(), *meta.field(s(feld)), v); };
    // A fixed time keeps the rows the same in every run. Its 09:30 also stands as a literal in the
    // bare insert below, so the two must be changed together.
    const QDateTime t0(QDate(2026, 6, 1), QTime(9, 30));
    const QDateTime erinnern = t0.addDays(7);
    const om::Serienvorlage v = vorlage();
    // Calling server() here starts it, if it is not yet running, before the comparison begins.
    const QByteArray url = QStringLiteral("smtp://127.0.0.1:%1/").arg(server().port).toLatin1();

    // The application's side: merge and send, then log what was handed over. A single message not
    // sent fails the run before anything is logged, since the bare side always sends all of them.
    auto unsere = [&] {
        const om::Laufergebnis r = om::perSmtpSenden(v, t.empfaenger, om::BeiFehler::Weiter, [](const QString&) {});
        if (int(r.uebergeben.size()) != kEmpfaenger)
            throw std::runtime_error("not sent: " + r.abbruch.toStdString() + " " + om::fehlerText(r).left(300).toStdString());
        db::DataSession session(d);
        om::versandProtokollieren(session, r.uebergeben, {true, erinnern, v.betreff, kUser}, t0, kUser);
    };

    // The bare side's messages: the same writer's output, prepared before the timing.
    std::vector<QByteArray> nachrichten;
    // The plain texts for the tasks' memo column, in the same order as nachrichten and the
    // recipients.
    std::vector<QString> texte;
    for (const QVariantMap& z : t.empfaenger) {
        const om::Serienbrief b = om::serienbrief(v, z);
        mivo::mail::EmlWriter w;
        w.fromEmail = s("info@firma.de");
        w.subject = v.betreff;
        w.toEmail = b.nachricht.empfaenger;
        w.setHtmlText(b.nachricht.text);
        w.setEmailText(b.klartext);
        nachrichten.push_back(w.erstellen().daten);
        texte.push_back(b.klartext.trimmed());
    }
    // The bare side: send all prepared messages, then write all rows in one transaction. The
    // single curl handle lets libcurl reuse its connection from message to message.
    auto blank = [&] {
        CURL* c = curl_easy_init();
        curl_easy_setopt(c, CURLOPT_URL, url.constData());
        curl_easy_setopt(c, CURLOPT_MAIL_FROM, "<info@firma.de>");
        curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(c, CURLOPT_READFUNCTION, lesen);
        for (int i = 0; i < kEmpfaenger; ++i) {
            const QByteArray an = "<" + t.empfaenger[i].value(s("email")).toString().toLatin1() + ">";
            curl_slist* rcpt = curl_slist_append(nullptr, an.constData());
            curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt);
            // The offset starts at 0 for each message. The pair is read while curl_easy_perform
            // runs, so it must live until that returns.
            std::pair<const QByteArray*, qsizetype> quelle{&nachrichten[std::size_t(i)], 0};
            curl_easy_setopt(c, CURLOPT_READDATA, &quelle);
            const CURLcode rc = curl_easy_perform(c);
            // libcurl does not take over the recipient list. It is freed before the result is
            // tested, so a failed send does not leak it; the next round sets a new list before
            // sending again.
            curl_slist_free_all(rcpt);
            if (rc != CURLE_OK)
                throw std::runtime_error(std::string("bare send failed: ") + curl_easy_strerror(rc));
        }
        curl_easy_cleanup(c);
        db::Transaction tx(d);
        QSqlQuery auf(d.handle()), eri(d.handle()), adr(d.handle());
        // Prepared once and executed per recipient, so the engine parses each insert a single
        // time.
        auf.prepare(s("INSERT INTO aufgaben (auf_nid, auf_nadrid, auf_ddate, auf_nprio, auf_ntyp, auf_ctime, auf_cbetreff, auf_mmemo, "
                      "auf_manhang, auf_nuser, auf_nuser2, auf_lnotify, auf_tnotify) VALUES (?, ?, ?, 2, 101, '09:30', ?, ?, '', ?, ?, ?, ?)"));
        eri.prepare(s("INSERT INTO auferinner (eri_nid, eri_naufid, eri_nperid, eri_tnotify) VALUES (?, ?, ?, ?)"));
        for (int i = 0; i < kEmpfaenger; ++i) {
            // The subject repeats the one in vorlage() with a prefix, and must follow it if the
            // template changes.
            bench::execPrepared(auf, {i + 1, i + 1, st(T::auf_ddate, db::Value(t0.date())), s("Email: Unser Angebot"), texte[std::size_t(i)], kUser, kUser,
                                      st(T::auf_lnotify, db::Value(true)), st(T::auf_tnotify, db::Value(erinnern))});
            // Task and reminder share the number i + 1, so the reminder's link needs no lookup.
            // The time is converted by the metadata of auf_tnotify, because st knows only the
            // fields of aufgaben.
            bench::execPrepared(eri, {i + 1, i + 1, kUser, st(T::auf_tnotify, db::Value(erinnern))});
        }
        // One statement covers all recipients, as their address ids run from 1 to kEmpfaenger
        // without gaps.
        adr.prepare(s("UPDATE adresse SET adr_dlkont = ? WHERE adr_nid BETWEEN 1 AND ?"));
        bench::execPrepared(adr, {st(T::auf_tnotify, db::Value(t0)), kEmpfaenger});
        tx.commit();
    };
    // Both sides get the same reset before and the same check after their measured part.
    bench::compare(state, key, {[&] { t.zuruecksetzen(); }, unsere, [&] { t.pruefen(); }},
                   {[&] { t.zuruecksetzen(); }, blank, [&] { t.pruefen(); }});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext context;
    context.context().user.nuserlogin = kUser;
    frame::HeadlessMessageService messages;
    frame::setMessageService(&messages);
    // Attached before the benchmarks run, so the session opened in each iteration carries the
    // standard hooks and their cost counts for the application's side.
    frame::attachStandardHooksToEverySession([] { return kUser; });
    // Must come before the first curl handle is created, and while no other thread uses libcurl.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // Points the application's mail sending at the same loopback server the bare side uses. The
    // port is asked for when the settings are needed, not when the function is installed.
    om::mailDienste().smtp = [] {
        om::SmtpEinstellungen e;
        e.server = s("127.0.0.1:%1").arg(server().port);
        e.absender = s("info@firma.de");
        return e;
    };
    const auto keys = bench::registerPerEngine("BM_SerienversandAgainstEngine", BM_SerienversandAgainstEngine, 8);
    bench::run(argc, argv);
    std::printf("\n%d recipients (ours against libcurl with prepared messages and the bare inserts, median of the iterations):\n",
                kEmpfaenger);
    bench::printRatios(keys, "recipients merged, sent and logged", "(goal <= 1.5x)");
    // The databases go first, while the application object still lives; then the global mail and
    // message services are reset, the latter because it points to a local of main.
    bench::perEngine<Tenant>().clear();
    om::mailDienste() = {};
    frame::setMessageService(nullptr);
    return bench::finish();
}
