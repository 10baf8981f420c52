#pragma once
// The quick customer list at the left of the basket tab: "Tümü", "Sepet", "Online", the search
// box with "Ara", and one card per account. Opening a card (double click or Enter) loads the
// account through CariSecimi.

#include "basket/carisecimi.h"

#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>

class QLineEdit;
class QListView;
class QPushButton;
class ResultSetModel;
class TProgramUser;
class TProperties;
class Ui;

// Draws one card per account: "Cari Kod", "Cari İsim", "Koşul Kodu", "Bakiye", "Vadesi Geçmiş".
class CariKartDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The caption/value pairs of the card of a row, as drawn.
    static QList<QPair<QString, QString>> KartSatirlari(const QModelIndex& index);
};

class HizliCariPaneli : public QWidget {
    Q_OBJECT
public:
    HizliCariPaneli(Database& db, TProgramUser& user, const TProperties& props, CariSecimi& secim, Ui& ui,
                    QWidget* parent = nullptr);

    // The salesman's account restriction lines; unset: TProgramUser::PlasiyerCariKisit.
    std::function<QStringList()> plasiyerKisit;

    const HizliCariListesi& liste() const { return m_liste; }
    ResultSetModel* model() const { return m_model; }

public Q_SLOTS:
    // Rebuilds the list with the last filter (only with the quick-list setting on).
    void yenile();
    void TumuBas();
    void SepetBas();
    void OnlineBas();
    void AraBas();

private:
    void kartAc(const QModelIndex& index);

    Database& m_db;
    TProgramUser& m_user;
    const TProperties& m_props;
    CariSecimi& m_secim;
    Ui& m_ui;
    HizliCariListesi m_liste;
    QPushButton* btnTumCari = nullptr;
    QPushButton* btnSepetCari = nullptr;
    QPushButton* btnOnlineCari = nullptr;
    QPushButton* btnAraCari = nullptr;
    QLineEdit* edtSepetCari = nullptr;
    QListView* cxgPersons = nullptr;
    ResultSetModel* m_model = nullptr;
};
