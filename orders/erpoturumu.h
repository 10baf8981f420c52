#pragma once
// One piece of ERP work (a transfer, a waybill, closing order lines): the kernel and the
// company opened for a branch, closed on every way out.

#include "orders/erp/netsiskernel.h"

#include <QString>

#include <exception>
#include <memory>

class TProgramUser;
class TProperties;
class Ui;

struct ErpOturumu {
    std::unique_ptr<NetsisKernel> kernel;
    std::unique_ptr<NetsisSirket> sirket;
    QString sirketHatasi; // the company could not be opened: the ERP's text

    ErpOturumu() = default;
    ErpOturumu(const ErpOturumu&) = delete;
    ErpOturumu& operator=(const ErpOturumu&) = delete;
    ~ErpOturumu();

    // Opens the kernel and the company of the transfer settings for a branch. Without a kernel
    // the user is told ("NetopenX ayarları bulunamıyor...") and it gives false. A company that
    // cannot be opened is told at once and kept in sirketHatasi: the work's next ERP call fails.
    bool ac(const NetsisAyarlari& ayarlar, const TProperties& p, const TProgramUser& user, Ui& ui, int subeKodu);
    // The open company; raises NetsisHatasi when it could not be opened.
    NetsisSirket& acikSirket();
    // Closes both; a failure of the close is raised.
    void kapat();
};

// The text of any failure, to be passed on inside the ERP work's message.
QString ErpHataMetni(const std::exception& e);
