/*
 * Implements the calculator as a key-driven machine, HesapMakinesi, and a dialog that turns clicks
 * and key presses into those keys and shows ekran() after each one. The machine keeps the typed
 * text, its value, the stored left operand, the pending operator and an error flag. An operator
 * key finishes the pending operation, so 2 + 3 * gives 5 and waits for the next operand.
 */
#include "app/hesapmakinesi.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

// Computes stored op current; with no pending operator the value stays. Division by zero sets the
// error flag and keeps the old value. The operator is cleared in every case.
void HesapMakinesi::uygula() {
    const double x = m_current;
    if (m_op == u'+') m_current = m_stored + x;
    else if (m_op == u'-') m_current = m_stored - x;
    else if (m_op == u'*') m_current = m_stored * x;
    else if (m_op == u'/') {
        if (x == 0) m_error = true;
        else m_current = m_stored / x;
    }
    m_op = QChar();
}

void HesapMakinesi::tus(QChar key) {
    // C rebuilds the machine from its defaults. This is the only way out of the error state,
    // because every other key is ignored while it is set.
    if (key == u'C') {
        *this = HesapMakinesi();
        return;
    }
    if (m_error) return;
    // '.' is stored as ','. A second comma is ignored, entry stops at 15 characters, and a leading
    // comma becomes "0,". The value is parsed after swapping the comma back to a point.
    if (key.isDigit() || key == u',' || key == u'.') {
        if (m_newEntry) { m_entry.clear(); m_newEntry = false; }
        const QChar c = key == u'.' ? u',' : key;
        if (c == u',' && m_entry.contains(u',')) return;
        if (m_entry.size() >= 15) return;
        m_entry += c;
        if (m_entry == QLatin1String(",")) m_entry = QStringLiteral("0,");
        m_current = QString(m_entry).replace(u',', u'.').toDouble();
    } else if (key == u'<') {
        if (!m_newEntry && !m_entry.isEmpty()) {
            m_entry.chop(1);
            m_current = QString(m_entry).replace(u',', u'.').toDouble();
        }
    } else if (key == u'%') {
        // Takes the current value as a percentage of the stored operand: 200 + 15 % makes the
        // value 30, and = then gives 230.
        m_current = m_stored * m_current / 100.0;
        m_newEntry = true;
    } else if (key == u'+' || key == u'-' || key == u'*' || key == u'/' || key == u'=') {
        // A pending operator is applied after a new operand, or on = even without one, so 5 + =
        // gives 10. Two operators in a row just replace the first.
        if (!m_op.isNull() && !m_newEntry) uygula();
        else if (!m_op.isNull() && key == u'=') uygula();
        m_stored = m_current;
        m_op = key == u'=' ? QChar() : key;
        m_newEntry = true;
    }
}

QString HesapMakinesi::ekran() const {
    if (m_error) return QStringLiteral("Hata");
    // While a number is being typed, the raw entry is shown, trailing comma included. Otherwise
    // the value is formatted by the default QLocale to 15 significant digits.
    if (!m_newEntry) return m_entry;
    return QLocale().toString(m_current, 'g', 15);
}

TfrmCalculator::TfrmCalculator(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TfrmCalculator"));
    setWindowTitle(QStringLiteral("Hesap Makinası"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* v = new QVBoxLayout(this);
    m_display = new QLineEdit(QStringLiteral("0"), this);
    m_display->setObjectName(QStringLiteral("edtEkran"));
    m_display->setReadOnly(true);
    m_display->setAlignment(Qt::AlignRight);
    m_display->setAccessibleName(QStringLiteral("Sonuç"));
    QFont f = m_display->font();
    f.setPointSize(f.pointSize() + 4);
    m_display->setFont(f);
    v->addWidget(m_display);
    auto* g = new QGridLayout;
    const char* keys[5][4] = {{"C", "<", "%", "/"}, {"7", "8", "9", "*"}, {"4", "5", "6", "-"}, {"1", "2", "3", "+"}, {"0", ",", "=", nullptr}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c) {
            if (!keys[r][c]) continue;
            const QChar k = QLatin1Char(keys[r][c][0]);
            auto* b = new QPushButton(QString(k), this);
            b->setObjectName(QStringLiteral("btnTus_") + QString::number(r * 4 + c));
            b->setAutoDefault(false);
            // The key buttons never take focus, so typed keys reach keyPressEvent rather than a
            // focused button.
            b->setFocusPolicy(Qt::NoFocus);
            connect(b, &QPushButton::clicked, this, [this, k] { bas(k); });
            g->addWidget(b, r, c);
        }
    v->addLayout(g);
    auto* kapat = new QPushButton(QStringLiteral("Kapat"), this);
    kapat->setObjectName(QStringLiteral("btnKapat"));
    kapat->setAutoDefault(false);
    connect(kapat, &QPushButton::clicked, this, &QDialog::accept);
    v->addWidget(kapat);
    if (parent) move(parent->geometry().center() - rect().center());
}

void TfrmCalculator::bas(QChar key) {
    m_calc.tus(key);
    m_display->setText(m_calc.ekran());
}

void TfrmCalculator::keyPressEvent(QKeyEvent* e) {
    const QString t = e->text();
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) bas(u'=');
    else if (e->key() == Qt::Key_Backspace) bas(u'<');
    else if (e->key() == Qt::Key_Delete) bas(u'C');
    else if (e->key() == Qt::Key_Escape) reject();
    else if (t.size() == 1 && QStringLiteral("0123456789,.+-*/%=").contains(t[0])) bas(t[0]);
    else QDialog::keyPressEvent(e);
}
