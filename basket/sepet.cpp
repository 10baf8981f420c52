// Basket: adding products, the basket view, customer selection and transfer.
