/*
 * Opens and closes the ERP kernel and company for one piece of work, and turns any failure into
 * message text. ac comes first, then acikSirket and kapat, and the destructor closes whatever
 * kapat left open.
 */
#include "orders/erpoturumu.h"

#include "core/properties.h"
#include "core/session/programuser.h"
#include "core/ui.h"

ErpOturumu::~ErpOturumu() {
    // A failure to close the company is swallowed here so that the kernel below still gets closed.
    if (sirket) {
        try {
            sirket->SirketClose();
        } catch (...) {
        }
    }
    if (kernel) kernel->KernelClose();
}

bool ErpOturumu::ac(const NetsisAyarlari& ayarlar, const TProperties& p, const TProgramUser& user, Ui& ui, int subeKodu) {
    try {
        kernel = netsisKernelOlustur(ayarlar);
    } catch (const NetsisHatasi& e) {
        ui.MesajGoster(NetsisMesaji(netsismesaj::kKernel, e.metin()), Ui::Dikkat);
        return false;
    }
    // A company that fails to open still gives true: the kernel stays open, and acikSirket later
    // raises with the text kept in sirketHatasi.
    try {
        sirket = kernel->SirketCreate(0, p.AktarimSirketi, QStringLiteral("TEMELSET"), QString(), user.TicarisetUser,
                                      user.TicarisetPassword, subeKodu);
    } catch (const NetsisHatasi& e) {
        ui.MesajGoster(NetsisMesaji(netsismesaj::kSirket, e.metin()), Ui::Dikkat);
        sirketHatasi = e.metin();
    }
    return true;
}

NetsisSirket& ErpOturumu::acikSirket() {
    if (!sirket) throw NetsisHatasi(QStringLiteral("Şirket açılamadı: ") + sirketHatasi);
    return *sirket;
}

void ErpOturumu::kapat() {
    // Moving both out empties the members, so the destructor closes nothing twice. The guard
    // closes the kernel after the company, even when SirketClose raises.
    const std::unique_ptr<NetsisSirket> s = std::move(sirket);
    const std::unique_ptr<NetsisKernel> k = std::move(kernel);
    struct KernelKapat {
        NetsisKernel* k;
        ~KernelKapat() {
            if (k) k->KernelClose();
        }
    } kk{k.get()};
    if (s) s->SirketClose();
}

QString ErpHataMetni(const std::exception& e) {
    if (const auto* n = dynamic_cast<const NetsisHatasi*>(&e)) return n->metin();
    if (const auto* d = dynamic_cast<const DatabaseError*>(&e)) return d->message();
    return QString::fromUtf8(e.what());
}
