#pragma once
// The scrolling text of the search page: the texts of ap_GetYuruyenYazi shown one after the
// other, each for its own seconds, fetched again after YYaziTekrar passes; and the panel that
// scrolls the current text.

#include "core/db/database.h"

#include <QTimer>
#include <QWidget>

#include <functional>

class TProperties;

// The order of the texts; no widgets. Each tick of the timer is one step.
class TYuruyenYazi {
public:
    // getir fetches the texts (yazi, sure); yaziTekrar: after how many passes they are
    // fetched again; yaziHizi: the scrolling delay set on every fetch.
    TYuruyenYazi(std::function<ResultSet()> getir, int yaziTekrar, int yaziHizi)
        : m_getir(std::move(getir)), m_tekrar(yaziTekrar), m_hiz(yaziHizi) {}

    // What one step shows.
    struct Adim {
        bool goster = false; // a text is shown (the list has rows)
        QString yazi;        // the text and its hint
        int aralikMs = 0;    // the timer's next interval; 0 keeps it
        int gecikme = -1;    // the scrolling delay after a fetch; -1 keeps it
    };
    // One tick: the next text, the next pass, or the list fetched again. A failing fetch
    // raises and leaves the list closed, so the next tick fetches again.
    Adim ilerle();

    // Completed passes of the list (1 after a fetch).
    int tur() const { return m_tur; }
    bool acik() const { return m_acik; }

private:
    std::function<ResultSet()> m_getir;
    int m_tekrar;
    int m_hiz;
    ResultSet m_liste;
    bool m_acik = false;
    int m_konum = 0; // current row; the row count when past the end
    int m_tur = 0;
};

// The scrolling line: the text moves from right to left, one pixel every "gecikme" ms.
class YuruyenYaziPaneli : public QWidget {
    Q_OBJECT
public:
    explicit YuruyenYaziPaneli(QWidget* parent = nullptr);
    void setYazi(const QString& yazi);
    QString yazi() const { return m_yazi; }
    void setGecikme(int ms);
    int gecikme() const { return m_gecikme; }
    // Starts the text again from the right edge.
    void yenidenBaslat();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    QString m_yazi;
    int m_gecikme = 100;
    int m_x = 0;
    QTimer m_kaydir;
};
