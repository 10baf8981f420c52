#pragma once
// The ERP print object's printer of the program: a saved sales order or waybill laid out as a
// report (one template; a waybill line names the order it delivers) and shown in the modal
// preview, from which it is printed or saved as a PDF.

#include "orders/erp/erpbelgeyazici.h"

#include <memory>

class QWidget;
class Rapor;
class Ui;

class RaporluBelgeYazici final : public ErpBelgeYazici {
public:
    explicit RaporluBelgeYazici(Ui& ui, QWidget* parent = nullptr) : m_ui(ui), m_parent(parent) {}

    // Shows the document in the preview; raises when its report cannot be prepared.
    void yazdir(const ErpBasilacakBelge& belge) override;

    // The document's report, filled and laid out on its page (A4 portrait).
    static std::unique_ptr<Rapor> hazirla(Ui& ui, const ErpBasilacakBelge& belge);

private:
    Ui& m_ui;
    QWidget* m_parent;
};
