#pragma once
// Network helpers: reachability of a web address, the machine's public IP address, open TCP
// ports and file downloads. All calls block the calling thread until done or timed out.

#include <QString>

// True when the address answers HTTP status 200 or 302. An address without "http://" or
// "https://" is taken as http. The request carries the user agent "InetURL:/1.0", asks for no
// cached answer and does not follow redirects. Any error or a timeout gives false.
bool AdresVarMi(const QString& address, int timeoutMs = 10000);

// The public IP address as the IP service reports it: the first 20 characters of its answer,
// trimmed. Empty text on any error.
QString DisIpAl(int timeoutMs = 10000);
// The address of the IP service (a plain-text answer); default "https://api.ipify.org".
void setDisIpAdresi(const QString& address);
QString disIpAdresi();

// True when a TCP connection to host:port opens within timeoutMs (closed at once).
bool PortAcikMi(const QString& host, int port, int timeoutMs = 5000);

// Downloads the address into fileName (redirects followed). False on any error, including
// an HTTP status of 400 or more. The file appears under its name only when complete: an
// existing file is replaced then, and kept as it was on failure.
bool DosyaIndir(const QString& address, const QString& fileName, int timeoutMs = 60000);
