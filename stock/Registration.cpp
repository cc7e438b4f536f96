#include "stock/Registration.h"

#include "stock/ArticleUnitWeight.h"

namespace mivo::stock {

void registerStockServices() { useArticleUnitWeight(); }

}  // namespace mivo::stock
