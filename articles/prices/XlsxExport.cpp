#include "articles/prices/XlsxExport.h"

#include "platform/office/Arbeitsmappe.h"

namespace mivo::articles::prices {

bool xlsxSchreiben(const QString& datei, const Liste& liste, const std::vector<int>& zeilen, QString& fehler) {
    officefile::Arbeitsmappe m;
    for (int s = 0; s < int(liste.titel.size()); ++s)
        m.text(0, s, liste.titel[std::size_t(s)]);
    int nummer = 1;
    for (int i : zeilen) {
        const std::vector<Zelle>& z = liste.zeilen[std::size_t(i)];
        for (int s = 0; s < int(z.size()); ++s) {
            if (const QString* t = std::get_if<QString>(&z[std::size_t(s)])) {
                if (!t->isEmpty())
                    m.text(nummer, s, *t);
            } else if (const QDate* d = std::get_if<QDate>(&z[std::size_t(s)])) {
                m.datum(nummer, s, *d);
            } else {
                m.zahl(nummer, s, std::get<db::Decimal>(z[std::size_t(s)]).toDouble());
            }
        }
        ++nummer;
    }
    return m.schreiben(datei, fehler);
}

}  // namespace mivo::articles::prices
