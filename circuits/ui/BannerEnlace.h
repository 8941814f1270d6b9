#pragma once

#include <QLabel>

// The equipment maker's banner at the top right of the circuit editors: its
// picture and web address come from the banner settings the main window
// writes (config.ini in the program folder: [LOGOS] and [LINKS], entry 1 for
// the differential editors, 3 for the sub-board editors). Over it the hand
// cursor and the address as tooltip; a click opens the address.
class BannerEnlace : public QLabel
{
    Q_OBJECT
public:
    BannerEnlace(int entrada, QWidget *parent);

    const QString &url() const { return m_url; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_url;
};
