// Prints the statements of an MT940 file as mt940js reads them, as JSON on stdout: per statement
// the account, closing balance and entries (value date, amount with sign, reversal, purpose
// subfields 20-29 and 60-62 then the name subfields 32 and 33, joined by line breaks, or the
// whole :86: text when it is not structured).
'use strict';
const fs = require('fs');
const mt940js = require('mt940js');

const pad = (n) => String(n).padStart(2, '0');
const tag = (d) => `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}`;

const statements = new mt940js.Parser().parse(fs.readFileSync(process.argv[2], 'utf8'));
const out = statements.map((s) => ({
  konto: s.accountIdentification,
  endsaldo: s.closingBalance.toFixed(2),
  umsaetze: s.transactions.map((t) => {
    const sd = t.structuredDetails || {};
    const teile = [];
    const folge = [20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 60, 61, 62, 32, 33];
    for (const c of folge) if (sd[String(c)] !== undefined) teile.push(sd[String(c)]);
    return {
      valuta: tag(t.date),
      betrag: t.amount.toFixed(2),
      storno: t.isReversal,
      zweck: t.structuredDetails ? teile.join('\n') : t.details,
    };
  }),
}));
process.stdout.write(JSON.stringify(out));
