#pragma once
// The picture window "Stok Resim": every picture stored for a product, one tab each, and, when
// it was opened from a list, stepping to the previous or next product of that list. Each
// picture is decoded once, when its product is loaded; a click switches it between its natural
// size and the size of the window.

#include "core/db/database.h"

#include <QDialog>
#include <QPointer>

class QAbstractItemView;
class QLineEdit;
class QPushButton;
class QTabWidget;

class TResimler {
public:
    struct Resim {
        QString uzanti; // the upper-case last three letters of the file name
        QByteArray bilgi;
    };
    static QString Metin() {
        return QStringLiteral("SELECT UPPER(RIGHT(DOSYAADI,3)) AS UZANTI,BILGI FROM TBLEVRAK  WHERE KOD=:KOD");
    }
    static QList<Resim> Oku(Database& db, const QString& stokKodu);
    // The image format of an extension ("BMP", "JPG", "PNG", "GIF"); empty for any other.
    static QByteArray Bicim(const QString& uzanti);
};

class TfrmResim : public QDialog {
    Q_OBJECT
public:
    // fquery: the list the window was opened from (its current row is the product); null when
    // there is none to step through.
    TfrmResim(Database& db, const QString& sStok, const QString& sIsim, QAbstractItemView* fquery = nullptr,
              QWidget* parent = nullptr);

    QString sStok, sIsim;

    // "Geri" and "İleri": the previous or next product of the list; at either end the window
    // keeps the product it shows.
    void Geri() { adim(-1); }
    void Ileri() { adim(1); }

    QTabWidget* sayfalar() const { return pageResim; }

    // The value of a field of a list row (the grid models name their fields), for the row the
    // window steps to.
    static QString AlanDegeri(const QAbstractItemView* liste, int satir, const QString& alan);

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void yukle();
    void adim(int yon);

    Database& m_db;
    QPointer<QAbstractItemView> m_liste;
    bool m_yuklendi = false;
    QPoint m_surukleme;
    QLineEdit *edtKod = nullptr, *edtIsim = nullptr;
    QTabWidget* pageResim = nullptr;
    QPushButton *btnGeri = nullptr, *btnIleri = nullptr;
};
