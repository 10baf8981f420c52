// Catalogue: product search with prices and stock status, hints, equivalents, stock lists.
