#include "pages/PageBassOut.h"

PageBassOut::PageBassOut() : PageOut(OutPage::Bass), m_logic(Host(), *this) {}
