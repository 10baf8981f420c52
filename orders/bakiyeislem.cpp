/*
 * A dialog in which the user marks each open order line of a result for cancelling (IPTAL) or
 * shipping (SEVK), with an explanation, and saves these as requests. BakiyeIslemModeli shows the
 * result's columns and keeps the two user columns in its own vectors, one entry per row, rebuilt
 * by setSatirlar. IslemTemsilcisi edits them with a combo box and a line edit and commits a combo
 * choice at once. Each change emits degisti, on which the window rewrites the total of the lines
 * marked for shipping. kaydet collects istekler() and hands them to
 * TSiparisBakiye::IstekleriKaydet, closing the dialog only when that succeeds.
 */
#include "orders/bakiyeislem.h"

#include "ui/dialogs/excel.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

// ---- the model ----

BakiyeIslemModeli::BakiyeIslemModeli(QObject* parent) : ResultSetModel(parent) {
    // Quantities with thousands grouping and at most two decimals.
    const QString miktar = QStringLiteral("#,##0.##");
    // The balance column gets the name grdIslemBakiye, by which the window finds and hides it.
    setKolonlar({{QStringLiteral("STHAR_TARIH"), QStringLiteral("Tarih"), QString()},
                 {QStringLiteral("FISNO"), QStringLiteral("Sipariş No"), QString()},
                 {QStringLiteral("STOK_KODU"), QStringLiteral("Stok Kodu"), QString()},
                 {QStringLiteral("STOK_ADI"), QStringLiteral("Stok Adı"), QString()},
                 {QStringLiteral("URETICI_KODU"), QStringLiteral("Üretici Kodu"), QString()},
                 {QStringLiteral("MARKA"), QStringLiteral("Marka"), QString()},
                 {QStringLiteral("STOK_DURUM"), QStringLiteral("Durumu"), QString()},
                 {QStringLiteral("STOK_BAKIYE"), QStringLiteral("Bakiye"), miktar, QStringLiteral("grdIslemBakiye")},
                 {QStringLiteral("KALANMIK"), QStringLiteral("Kalan Miktar"), miktar},
                 // The two columns the user fills have no field in the result.
                 {QString(), QStringLiteral("İşlem"), QString(), QLatin1String(kIslem)},
                 {QString(), QStringLiteral("Açıklama"), QString(), QLatin1String(kAciklama)}});
}

// The vectors are sized before the result is set, so each new row has an empty choice and every
// earlier choice is dropped.
void BakiyeIslemModeli::setSatirlar(const ResultSet& satirlar) {
    m_islem = QVector<QString>(satirlar.rowCount());
    m_aciklama = QVector<QString>(satirlar.rowCount());
    setSonuc(satirlar);
    Q_EMIT degisti();
}

// Any other code, the empty one included, shows nothing.
QString BakiyeIslemModeli::islemAdi(const QString& kod) {
    if (kod == QLatin1String("IPTAL")) return QStringLiteral("İptal Et");
    if (kod == QLatin1String("SEVK")) return QStringLiteral("Sevk Et");
    return QString();
}

// One request per row, rows with no operation chosen included (empty islem); value() gives an
// empty string for a row past the vectors.
QList<TSiparisBakiye::Istek> BakiyeIslemModeli::istekler() const {
    QList<TSiparisBakiye::Istek> out;
    for (int r = 0; r < rowCount(); ++r) {
        TSiparisBakiye::Istek i;
        i.satir.inckeyno = deger(r, QStringLiteral("INCKEYNO")).toLongLong();
        i.satir.stokKodu = metin(r, QStringLiteral("STOK_KODU"));
        i.satir.siparisNo = metin(r, QStringLiteral("FISNO"));
        i.satir.kalanMiktar = sayi(r, QStringLiteral("KALANMIK"));
        i.islem = m_islem.value(r);
        i.aciklama = m_aciklama.value(r);
        out << i;
    }
    return out;
}

// Sums NETTUTAR over the rows marked SEVK: two marked rows of 150 and 50 give 200, and IPTAL rows
// add nothing.
double BakiyeIslemModeli::sevkTutari() const {
    double t = 0;
    for (int r = 0; r < rowCount(); ++r)
        if (m_islem.value(r) == QLatin1String("SEVK")) t += sayi(r, QStringLiteral("NETTUTAR"));
    return t;
}

// The two user columns answer from the vectors: the display role shows the operation's name, the
// edit and raw roles the stored code, other roles nothing; every other cell falls through to the
// result.
QVariant BakiyeIslemModeli::data(const QModelIndex& index, int role) const {
    if (index.isValid() && index.row() < m_islem.size()) {
        const QString ad = kolonAdi(index.column());
        const bool islemKolonu = ad == QLatin1String(kIslem);
        if (islemKolonu || ad == QLatin1String(kAciklama)) {
            const QString v = islemKolonu ? m_islem.at(index.row()) : m_aciklama.at(index.row());
            switch (role) {
            case Qt::DisplayRole: return islemKolonu ? islemAdi(v) : v;
            case Qt::EditRole:
            case HamDegerRole: return v;
            default: return QVariant();
            }
        }
    }
    return ResultSetModel::data(index, role);
}

bool BakiyeIslemModeli::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only edits of rows the vectors cover are taken.
    if (!index.isValid() || role != Qt::EditRole || index.row() >= m_islem.size()) return false;
    const QString ad = kolonAdi(index.column());
    QString v = value.toString();
    if (ad == QLatin1String(kIslem)) {
        // Any value other than IPTAL or SEVK clears the choice.
        if (v != QLatin1String("IPTAL") && v != QLatin1String("SEVK")) v.clear();
        m_islem[index.row()] = v;
    } else if (ad == QLatin1String(kAciklama)) {
        // Cut to kAciklamaUzunlugu characters even when set without the editor.
        m_aciklama[index.row()] = v.left(TSiparisBakiye::kAciklamaUzunlugu);
    } else {
        return false;
    }
    // dataChanged repaints the cell; degisti makes the window rewrite the total.
    Q_EMIT dataChanged(index, index);
    Q_EMIT degisti();
    return true;
}

Qt::ItemFlags BakiyeIslemModeli::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = ResultSetModel::flags(index);
    const QString ad = kolonAdi(index.column());
    // Only the two user columns become editable; the result's columns stay read-only.
    if (ad == QLatin1String(kIslem) || ad == QLatin1String(kAciklama)) f |= Qt::ItemIsEditable;
    return f;
}

// ---- the editors ----

namespace {

// "İşlem" is chosen from a list (empty, "İptal Et", "Sevk Et"); "Açıklama" takes at most 200
// characters. The value goes to the model as soon as it is chosen, so the sum follows.
class IslemTemsilcisi : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& index) const override {
        const QString ad = static_cast<const GridModeli*>(index.model())->kolonAdi(index.column());
        if (ad == QLatin1String(BakiyeIslemModeli::kIslem)) {
            auto* c = new QComboBox(parent);
            c->setObjectName(QStringLiteral("cmbIslem"));
            c->addItem(QString(), QString());
            c->addItem(BakiyeIslemModeli::islemAdi(QStringLiteral("IPTAL")), QStringLiteral("IPTAL"));
            c->addItem(BakiyeIslemModeli::islemAdi(QStringLiteral("SEVK")), QStringLiteral("SEVK"));
            // activated commits the choice at once, so the total follows without leaving the cell;
            // the const_cast is needed because createEditor is const while commitData is emitted
            // from the delegate.
            connect(c, &QComboBox::activated, this, [this, c] {
                auto* self = const_cast<IslemTemsilcisi*>(this);
                Q_EMIT self->commitData(c);
            });
            return c;
        }
        // Every other editor is the line edit; with the model's flags this is only the explanation
        // column.
        auto* e = new QLineEdit(parent);
        e->setObjectName(QStringLiteral("edtAciklama"));
        e->setMaxLength(TSiparisBakiye::kAciklamaUzunlugu);
        Q_UNUSED(o);
        return e;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const QString v = index.data(Qt::EditRole).toString();
        // A stored code missing from the list gives findData -1, which is clamped to the empty
        // entry.
        if (auto* c = qobject_cast<QComboBox*>(editor)) c->setCurrentIndex(std::max(0, c->findData(v)));
        else if (auto* e = qobject_cast<QLineEdit*>(editor)) e->setText(v);
    }
    // The combo writes its item data, the code, not the shown name.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* c = qobject_cast<QComboBox*>(editor)) model->setData(index, c->currentData(), Qt::EditRole);
        else if (auto* e = qobject_cast<QLineEdit*>(editor)) model->setData(index, e->text(), Qt::EditRole);
    }
};

} // namespace

// ---- the window ----

TfrmSiparisBakiyeIslem::TfrmSiparisBakiyeIslem(TSiparisBakiye& bakiye, const ResultSet& satirlar, bool bakiyeGorunur, QWidget* parent)
    : QDialog(parent), m_bakiye(bakiye) {
    setObjectName(QStringLiteral("TfrmSiparisBakiyeIslem"));
    setWindowTitle(QStringLiteral("Sipariş Bakiye İşlemleri"));
    auto* l = new QVBoxLayout(this);
    grdSiparisBakiyeIslemView = new QTableView(this);
    grdSiparisBakiyeIslemView->setObjectName(QStringLiteral("grdSiparisBakiyeIslemView"));
    grdSiparisBakiyeIslemView->setAccessibleName(windowTitle());
    grdSiparisBakiyeIslemView->verticalHeader()->hide();
    ExcelAktarimiEkle(grdSiparisBakiyeIslemView);
    grdSiparisBakiyeIslemView->horizontalHeader()->setStretchLastSection(true);
    // Any click or key opens an editor, so a choice takes no double click.
    grdSiparisBakiyeIslemView->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grdSiparisBakiyeIslemView->setSelectionBehavior(QAbstractItemView::SelectItems);
    grdSiparisBakiyeIslemView->setItemDelegate(new IslemTemsilcisi(grdSiparisBakiyeIslemView));
    m_model = new BakiyeIslemModeli(grdSiparisBakiyeIslemView);
    m_model->setSatirlar(satirlar);
    grdSiparisBakiyeIslemView->setModel(m_model);
    // The balance column is hidden unless bakiyeGorunur.
    grdSiparisBakiyeIslemView->setColumnHidden(m_model->kolon(QStringLiteral("grdIslemBakiye")), !bakiyeGorunur);
    grdSiparisBakiyeIslemView->resizeColumnsToContents();
    l->addWidget(grdSiparisBakiyeIslemView, 1);

    auto* alt = new QHBoxLayout;
    lblSecilenTutar = new QLabel(this);
    lblSecilenTutar->setObjectName(QStringLiteral("lblSecilenTutar"));
    alt->addWidget(lblSecilenTutar);
    alt->addStretch(1);
    auto* btnKaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    btnKaydet->setObjectName(QStringLiteral("btnKaydet"));
    // Neither button is made the default, so Enter in a cell editor does not press it.
    btnKaydet->setAutoDefault(false);
    auto* btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    btnIptal->setAutoDefault(false);
    alt->addWidget(btnKaydet);
    alt->addWidget(btnIptal);
    l->addLayout(alt);
    connect(btnKaydet, &QPushButton::clicked, this, &TfrmSiparisBakiyeIslem::kaydet);
    connect(btnIptal, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_model, &BakiyeIslemModeli::degisti, this, &TfrmSiparisBakiyeIslem::tutarYaz);
    // setSatirlar emitted degisti before this connection existed, so the first total is written
    // here.
    tutarYaz();
    resize(1000, 520);
}

void TfrmSiparisBakiyeIslem::tutarYaz() { lblSecilenTutar->setText(TSiparisBakiye::TutarMetni(m_model->sevkTutari())); }

void TfrmSiparisBakiyeIslem::kaydet() {
    // An editor still open gives its value first (a click on the button does it by taking
    // the focus; the keyboard shortcut does not).
    if (QWidget* f = QApplication::focusWidget(); f && grdSiparisBakiyeIslemView->isAncestorOf(f))
        Q_EMIT grdSiparisBakiyeIslemView->itemDelegate()->commitData(f);
    // The dialog stays open when saving fails.
    if (m_bakiye.IstekleriKaydet(m_model->istekler())) accept();
}
