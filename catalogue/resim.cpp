/*
 * Reads a product's pictures and shows each one on its own tab in a frameless window.
 * TResimler::Oku runs the query from Metin() with the stock code as KOD and returns each row's
 * extension and bytes. Bicim maps the extension to an image format, and ResimAlani decodes and
 * displays one picture. TfrmResim loads its tabs on first show. When it is given a list view, Geri
 * and İleri move that view's current row, read the code and name from the new row, and load again.
 */
#include "catalogue/resim.h"

#include "ui/grid/gridmodeli.h"

#include <QAbstractItemView>
#include <QBuffer>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMovie>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

// ---- reading ----

QList<TResimler::Resim> TResimler::Oku(Database& db, const QString& stokKodu) {
    QList<Resim> out;
    for (const Row& r : db.query(Metin(), {{QStringLiteral("KOD"), stokKodu}}))
        out.push_back({r.text(QStringLiteral("UZANTI")), r.value(QStringLiteral("BILGI")).toByteArray()});
    return out;
}

QByteArray TResimler::Bicim(const QString& uzanti) {
    // Only these four upper-case extensions are recognised. Any other value, including lower case,
    // returns empty, and ResimAlani then shows the picture as empty.
    if (uzanti == QLatin1String("BMP")) return "BMP";
    if (uzanti == QLatin1String("JPG")) return "JPG";
    if (uzanti == QLatin1String("PNG")) return "PNG";
    if (uzanti == QLatin1String("GIF")) return "GIF";
    return {};
}

// ---- one picture ----

namespace {

// A picture decoded once; shown fitted into the window (never enlarged) or at its natural size
// with scroll bars, switched by a click. A GIF plays its animation.
class ResimAlani : public QScrollArea {
public:
    ResimAlani(const TResimler::Resim& r, QWidget* parent) : QScrollArea(parent) {
        setObjectName(QStringLiteral("imgResim"));
        setAccessibleName(QStringLiteral("Ürün resmi alanı"));
        setAlignment(Qt::AlignCenter);
        setFrameShape(QFrame::NoFrame);
        m_etiket = new QLabel(this);
        m_etiket->setAlignment(Qt::AlignCenter);
        m_etiket->setCursor(Qt::PointingHandCursor);
        m_etiket->installEventFilter(this);
        setWidget(m_etiket);
        const QByteArray bicim = TResimler::Bicim(r.uzanti);
        // A GIF is played by a QMovie reading from a buffer owned by this widget. Its natural size
        // is taken from the current frame after start. If the movie is invalid, the size stays
        // empty.
        if (bicim == "GIF") {
            auto* tampon = new QBuffer(this);
            tampon->setData(r.bilgi);
            m_film = new QMovie(tampon, "GIF", this);
            if (m_film->isValid()) {
                m_etiket->setMovie(m_film);
                m_film->start();
                m_dogal = m_film->currentPixmap().size();
            }
        } else if (!bicim.isEmpty()) {
            // Bytes that cannot be decoded give a null pixmap, whose empty size makes bos true.
            m_resim = QPixmap::fromImage(QImage::fromData(r.bilgi, bicim.constData()));
            m_dogal = m_resim.size();
        }
        m_etiket->setAccessibleName(bos() ? QStringLiteral("Resim yok") : QStringLiteral("Ürün resmi"));
        goster();
    }

    // Emptiness is judged only by the natural size, so a picture that failed to decode counts as
    // empty.
    bool bos() const { return m_dogal.isEmpty(); }
    bool sigdirilmis() const { return m_sigdir; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        // A click on a non-empty picture switches between fitted and natural size. The press is
        // consumed here.
        if (o == m_etiket && e->type() == QEvent::MouseButtonPress && !bos()) {
            m_sigdir = !m_sigdir;
            goster();
            return true;
        }
        return QScrollArea::eventFilter(o, e);
    }
    void resizeEvent(QResizeEvent* e) override {
        QScrollArea::resizeEvent(e);
        // Only the fitted view depends on the viewport size, so only that view is recalculated on
        // resize.
        if (m_sigdir) goster();
    }

private:
    void goster() {
        if (bos()) {
            m_etiket->resize(viewport()->size());
            return;
        }
        const QSize alan = viewport()->size();
        // The picture shrinks only when fitting is on, it is larger than the viewport in either
        // dimension, and the viewport has a size. For example, 1600x1200 in an 800x500 viewport
        // becomes 666x500; a smaller picture keeps its own size.
        const bool kucult = m_sigdir && (m_dogal.width() > alan.width() || m_dogal.height() > alan.height()) && !alan.isEmpty();
        const QSize boy = kucult ? m_dogal.scaled(alan, Qt::KeepAspectRatio) : m_dogal;
        if (m_film) {
            m_film->setScaledSize(boy);
        } else if (m_olcekli.size() != boy) {
            m_olcekli = boy == m_dogal ? m_resim : m_resim.scaled(boy, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            m_etiket->setPixmap(m_olcekli);
        }
        // The label is at least the viewport's size, so a small picture stays centered and a
        // larger one brings scroll bars.
        m_etiket->resize(boy.expandedTo(alan));
    }

    QLabel* m_etiket = nullptr;
    QMovie* m_film = nullptr;
    QPixmap m_resim, m_olcekli;
    QSize m_dogal;
    bool m_sigdir = true;
};

} // namespace

// ---- the window ----

TfrmResim::TfrmResim(Database& db, const QString& stok, const QString& isim, QAbstractItemView* fquery, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), sStok(stok), sIsim(isim), m_db(db), m_liste(fquery) {
    setObjectName(QStringLiteral("TfrmResim"));
    setWindowTitle(QStringLiteral("Stok Resim"));
    auto* l = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    edtKod = new QLineEdit(this);
    edtKod->setObjectName(QStringLiteral("edtKod"));
    edtKod->setReadOnly(true);
    edtKod->setAccessibleName(QStringLiteral("Stok Kodu"));
    edtIsim = new QLineEdit(this);
    edtIsim->setObjectName(QStringLiteral("edtIsim"));
    edtIsim->setReadOnly(true);
    edtIsim->setAccessibleName(QStringLiteral("Ürün Adı"));
    ust->addWidget(edtKod, 1);
    ust->addWidget(edtIsim, 3);
    l->addLayout(ust);
    pageResim = new QTabWidget(this);
    pageResim->setObjectName(QStringLiteral("pageResim"));
    l->addWidget(pageResim, 1);
    auto* alt = new QHBoxLayout;
    btnGeri = new QPushButton(style()->standardIcon(QStyle::SP_ArrowBack), QString(), this);
    btnGeri->setObjectName(QStringLiteral("btnGeri"));
    btnGeri->setToolTip(QStringLiteral("Geri"));
    btnGeri->setAccessibleName(QStringLiteral("Geri"));
    // The arrow keys work as the step buttons' shortcuts.
    btnGeri->setShortcut(QKeySequence(Qt::Key_Left));
    btnIleri = new QPushButton(style()->standardIcon(QStyle::SP_ArrowForward), QString(), this);
    btnIleri->setObjectName(QStringLiteral("btnIleri"));
    btnIleri->setToolTip(QStringLiteral("İleri"));
    btnIleri->setAccessibleName(QStringLiteral("İleri"));
    btnIleri->setShortcut(QKeySequence(Qt::Key_Right));
    auto* btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    btnTamam->setDefault(true);
    alt->addWidget(btnGeri);
    alt->addWidget(btnIleri);
    alt->addStretch(1);
    alt->addWidget(btnTamam);
    l->addLayout(alt);
    // The step buttons appear only when a list view was given.
    btnGeri->setVisible(m_liste);
    btnIleri->setVisible(m_liste);
    connect(btnGeri, &QPushButton::clicked, this, &TfrmResim::Geri);
    connect(btnIleri, &QPushButton::clicked, this, &TfrmResim::Ileri);
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);
    resize(640, 520);
}

void TfrmResim::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The code, name and tabs are loaded only on the first show.
    if (m_yuklendi) return;
    m_yuklendi = true;
    edtKod->setText(sStok);
    edtIsim->setText(sIsim);
    yukle();
}

void TfrmResim::yukle() {
    // removeTab does not delete the page, so each picture widget is deleted here.
    while (pageResim->count() > 0) {
        QWidget* w = pageResim->widget(0);
        pageResim->removeTab(0);
        delete w;
    }
    int n = 0;
    for (const TResimler::Resim& r : TResimler::Oku(m_db, edtKod->text()))
        pageResim->addTab(new ResimAlani(r, pageResim), QStringLiteral("Resim ") + QString::number(++n));
    if (pageResim->count() > 0) pageResim->setCurrentIndex(0);
}

// Finds the column whose header AlanRole equals the field name, ignoring case, and returns that
// row's HamDegerRole value. It returns empty when there is no view, no model or no such column.
QString TfrmResim::AlanDegeri(const QAbstractItemView* liste, int satir, const QString& alan) {
    const QAbstractItemModel* m = liste ? liste->model() : nullptr;
    if (!m) return {};
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal, GridModeli::AlanRole).toString().compare(alan, Qt::CaseInsensitive) == 0)
            return m->index(satir, c).data(GridModeli::HamDegerRole).toString();
    return {};
}

void TfrmResim::adim(int yon) {
    if (!m_liste || !m_liste->model()) return;
    QAbstractItemModel* m = m_liste->model();
    const QModelIndex c = m_liste->currentIndex();
    // yon is -1 or +1. With no valid current index the step starts from row 0, so the first İleri
    // goes to row 1. A step out of range does nothing, and the current column is kept.
    const int satir = (c.isValid() ? c.row() : 0) + yon;
    if (satir < 0 || satir >= m->rowCount()) return;
    m_liste->setCurrentIndex(m->index(satir, c.isValid() ? c.column() : 0));
    sStok = AlanDegeri(m_liste, satir, QStringLiteral("stok_kodu"));
    sIsim = AlanDegeri(m_liste, satir, QStringLiteral("stok_adi"));
    edtKod->setText(sStok);
    edtIsim->setText(sIsim);
    yukle();
}

void TfrmResim::mousePressEvent(QMouseEvent* event) {
    // The window is frameless, so it is dragged by hand: the cursor's offset from the top-left
    // corner is stored on press and kept while the mouse moves.
    if (event->button() == Qt::LeftButton) m_surukleme = event->globalPosition().toPoint() - frameGeometry().topLeft();
    QDialog::mousePressEvent(event);
}

void TfrmResim::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) move(event->globalPosition().toPoint() - m_surukleme);
    QDialog::mouseMoveEvent(event);
}
