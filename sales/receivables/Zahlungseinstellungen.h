#pragma once

namespace mivo::sales {

// The settings the payment screen, its list and its booking read.
struct Zahlungseinstellungen {
    bool zahlungstabelle = false;  // global "zahlungstabelle": payment-table mode
    bool arKumuliert = false;      // global "ar_kumuliert": list the whole family of a document
    bool umsatzabschlag = false;   // feature switch "umsatzabschlag": net base less down-payments
    bool abschlagBezahlt = false;  // global "Abschlagbezahlt": show the family's payments
    bool abzuegeSepKonto = false;  // global "abzügesepkonto": other deductions on their own account
    bool infoZahlung = false;      // workstation "info_zahlung": no difference message

    static Zahlungseinstellungen lesen();
};

}  // namespace mivo::sales
