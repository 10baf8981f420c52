#pragma once
// A layout that places its items side by side in their order and starts a new row where the
// next item no longer fits the width: a filter bar that is one row on a wide screen and two
// or three on a narrow one, so that none of its boxes or buttons falls off the window.

#include <QLayout>
#include <QList>

class AkisDuzeni : public QLayout {
public:
    // yatayAralik, dikeyAralik: the space between items of a row and between rows (-1: the
    // style's spacing).
    explicit AkisDuzeni(QWidget* parent = nullptr, int yatayAralik = -1, int dikeyAralik = -1);
    ~AkisDuzeni() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

    // The number of rows the items take at the layout's present width.
    int satirSayisi() const { return m_satir; }

private:
    int aralik(bool yatay) const;
    // Lays the items out in rect (or only measures); returns the height used.
    int yerlestir(const QRect& rect, bool uygula) const;

    QList<QLayoutItem*> m_ogeler;
    int m_yatay, m_dikey;
    mutable int m_satir = 0;
};

// A cell of a flow: its widgets stacked (a caption above its box, two check boxes), moved
// into a widget of their own under parent. The cell shows while one of izlenenler shows, so
// that hiding a box also takes its caption and its place away.
QWidget* akisHucresi(QWidget* parent, const QList<QWidget*>& ogeler, const QList<QWidget*>& izlenenler);
